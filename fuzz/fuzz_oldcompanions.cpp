// Reads arbitrary bytes as an older payroll file whose companions include a
// working copy of the employee database (".D~0", left by a crash) and the
// previous copy of the companion folder (".S~"): four 32-bit lengths at the
// start cut the rest into the archive, the employee, salary and insurance
// databases and the working copy; what is left is the previous copy's
// employee database. A file that opens is saved in the current format and
// read back: the same employees.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CDocumentStorage.h"
#include "fuzz/OldDocumentFuzz.h"

namespace {

std::string g_root;
std::string g_workingFolder;
std::string g_workingCopy;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_root = fuzzold::MakeRoot("oldcompanions");
    mkdir((g_root + "/F.S~").c_str(), 0700);
    // Where an open keeps its working copy, found by an open of an empty file.
    const std::string path = g_root + "/F.sal";
    fuzzinput::WriteInput(path, nullptr, 0);
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    storage.OnOpenDocument(path);
    const std::string working = storage.WorkingCopy();
    storage.OnCloseDocument();
    if (working.empty())
        abort();
    g_workingFolder = ChangeExtension(working, ".SL");
    g_workingCopy = MakeNestedPath(g_workingFolder, ".D~0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using fuzzold::Length;
    using fuzzold::WritePart;
    const uint32_t lengths[5] = {Length(data, size), Length(data, size), Length(data, size),
                                 Length(data, size), Length(data, size)};
    const std::string path = g_root + "/F.sal";
    WritePart(path, data, size, lengths[0]);
    WritePart(g_root + "/F.SL/F.DB0", data, size, lengths[1]);
    WritePart(g_root + "/F.SL/F.DB1", data, size, lengths[2]);
    WritePart(g_root + "/F.SL/F.DB2", data, size, lengths[3]);
    // A closed document may take its working folder away.
    std::filesystem::create_directories(g_workingFolder);
    WritePart(g_workingCopy, data, size, lengths[4]);
    WritePart(g_root + "/F.S~/F.DB0", data, size, size);
    unlink((g_root + "/F.USS").c_str());
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    const bool opened = storage.OnOpenDocument(path);
    if (opened && doc.GetEmployeeCount() < 0)
        abort();
    if (opened) {
        // Not "F.sal6", which an open of "F.sal" would take instead.
        const std::string saved = g_root + "/G.sal6";
        CDuzazoreDoc again;
        if (!doc.SaveFile(saved) || !again.LoadFile(saved) ||
            again.GetEmployeeCount() != doc.GetEmployeeCount())
            abort();
    }
    storage.OnCloseDocument();
    return 0;
}
