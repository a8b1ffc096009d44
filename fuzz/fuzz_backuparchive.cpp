// Reads arbitrary bytes as a backup volume: its header and file table, then
// quiet restores of it into a private folder holding a current document, once
// with the document's name for "%1" and once, as for a remote package, with
// the archive's own first name. A restore that fails must leave the document
// as it was and nothing beside it; no restore may write outside the folder.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/FuzzInput.h"
#include "kestrom/CBackupHeader.h"
#include "kestrom/CBackupRestore.h"
#include "kestrom/CFolderIterator.h"
#include "kestrom/CVolumeReader.h"
#include "kestrom/FileHelpers.h"
#include "platform/SilentUi.h"

namespace {

constexpr const char* kCurrent = "current document";

std::string Root()
{
    static const std::string root = fuzzinput::TempFolder("backuparchive");
    return root;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The entries of a folder, without "." and "..".
int CountEntries(const std::string& folder)
{
    CFolderIterator finder;
    int count = 0;
    if (finder.FindFirst(folder + "/*", kAttrDirectory) == 0) {
        CFolderEntry entry;
        while (finder.FindNext(entry) == 0)
            ++count;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("NORVALE_ROOT", (Root() + "/env").c_str(), 1);
    mkdir((Root() + "/env").c_str(), 0700);
    mkdir((Root() + "/work").c_str(), 0700);
    static platform::SilentUi ui;  // every question cancelled
    platform::SetUi(&ui);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string root = Root();
    static const std::string work = root + "/work";
    static const std::string archive = work + "/payroll.sk1";
    static const std::string target = work + "/target";
    if (!fuzzinput::WriteInput(archive, data, size))
        return 0;
    const int rootBefore = CountEntries(root);

    CVolumeReader reader;
    CBackupHeader header;
    if (reader.Open(archive) && header.Read(reader) == 0 && header.m_names.size() > 100)
        abort();
    reader.Close();

    // Not DeleteFileOrDirectory: it passes over names beginning with '.', which
    // an earlier restore may have written.
    for (const char* set : {"payroll|%1.sal6", ""}) {
        std::error_code ignored;
        std::filesystem::remove_all(target, ignored);
        mkdir(target.c_str(), 0700);
        const std::string document = target + "/payroll.sal6";
        std::ofstream(document, std::ios::binary) << kCurrent;
        const int before = CountEntries(work);
        std::string restored;
        if (BackupAutoRestore(archive.c_str(), set, (target + "/").c_str(), nullptr, restored) == 0 &&
            (ReadAll(document) != kCurrent || CountEntries(target) != 1))
            abort();
        // Nothing may appear beside the target or above it (a restore may
        // remove what it consumed, such as a spent archive).
        if (CountEntries(work) > before || CountEntries(root) > rootBefore)
            abort();
    }
    return 0;
}
