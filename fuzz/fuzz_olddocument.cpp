// Reads arbitrary bytes as an older payroll file with its companion folder:
// three 32-bit lengths at the start cut the rest into the archive, the
// employee and the salary database; what is left is the insurance database.
// The whole open runs on a small patch model, every question answered by
// its default, and must end (a restart of the load ends at the recovery).
#include <unistd.h>

#include <cstdint>
#include <string>

#include "duzazore/document/CDocumentStorage.h"
#include "fuzz/OldDocumentFuzz.h"

namespace {

std::string g_root;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_root = fuzzold::MakeRoot("olddocument");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using fuzzold::Length;
    using fuzzold::WritePart;
    const uint32_t lengths[3] = {Length(data, size), Length(data, size), Length(data, size)};
    const std::string path = g_root + "/F.sal";
    WritePart(path, data, size, lengths[0]);
    WritePart(g_root + "/F.SL/F.DB0", data, size, lengths[1]);
    WritePart(g_root + "/F.SL/F.DB1", data, size, lengths[2]);
    WritePart(g_root + "/F.SL/F.DB2", data, size, size);
    unlink((g_root + "/F.USS").c_str());
    CDuzazoreDoc doc;
    CDocumentStorage storage(doc);
    if (storage.OnOpenDocument(path) && doc.GetEmployeeCount() < 0)
        abort();
    storage.OnCloseDocument();
    return 0;
}
