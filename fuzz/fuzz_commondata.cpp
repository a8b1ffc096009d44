// Reads arbitrary bytes as a shared settings file: looks keys up, sets one
// (the file is rewritten) and reads the file back: the key set reads its
// value, and every other line is kept.
#include <stdlib.h>

#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "kestrom/CommonData.h"

namespace {

const char* const kFile = "Norvale\\Fuzz\\Settings.INI";

// The lines of a text without their line ends (a last line without one
// counts; CR before LF is dropped).
std::string Lines(const std::string& text, const std::string& skipPrefix)
{
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        if (lf == std::string::npos)
            lf = text.size();
        std::string line = text.substr(start, lf - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, skipPrefix.size(), skipPrefix) != 0)
            out += line + '\n';
        start = lf + 1;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("NORVALE_ROOT", fuzzinput::TempFolder("commondata").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = [] {
        SetCommonData("init", "1", kFile);  // makes the folders
        return CommonAppDataPath(kFile).str();
    }();
    const std::string content(reinterpret_cast<const char*>(data), size);
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;

    size_t total = 0;
    for (const char* key : {"BackupDir", "N\xB0SOGgr", "", "init"})
        total += GetCommonData(key, kFile).str().size();
    // A key taken from the input (no line end in it, which would split the line).
    std::string key = content.substr(0, content.find_first_of(":\r\n\0", 0, 4));
    if (key.size() > 40)
        key.resize(40);
    total += GetCommonData(key.c_str(), kFile).str().size();

    SetCommonData(key.c_str(), "value", kFile);
    // The reader takes lines of up to 2998 characters: the rest of a longer
    // line reads as a line of its own.
    if (size < 2998 && GetCommonData(key.c_str(), kFile) != "value")
        abort();
    // Every other line is kept (a zero byte ends the lines the reader sees).
    const std::string before = Lines(content, key + ": ");
    std::string after;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            after.append(buffer, n);
        fclose(f);
    }
    if (Lines(after, key + ": ") != before)
        abort();
    return total == size_t(-1);
}
