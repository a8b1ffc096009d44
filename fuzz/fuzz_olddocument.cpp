// Reads arbitrary bytes as an older payroll file with its companion folder:
// three 32-bit lengths at the start cut the rest into the archive, the
// employee and the salary database; what is left is the insurance database.
// The whole open runs on a small patch model, every question answered by
// its default, and must end (a restart of the load ends at the recovery).
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDocumentStorage.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/QuietUi.h"

namespace {

std::string g_root;

// The patch model: the special items and a few that take old fields over.
void WritePatch(const std::string& path)
{
    CDuzazoreDoc patch;
    docbuild::AddSpecialItems(patch);
    CRubriqueTable& t = patch.GetTable();
    t.FindByNumber(rub::MakeFieldId(1, rub::kValeur))->SetGralmSource(rub::kValeur, 0, 1);
    t.FindByNumber(rub::MakeFieldId(4, rub::kValeur))->SetGralmSource(rub::kValeur, 0, 13);
    const struct {
        uint16_t number;
        int genre;
        int set;
        int row;
    } sourced[] = {{11, rub::kDonnee, 0, 9},      {12, rub::kIndemnite, 1, 100},
                   {13, rub::kDeduction, 1, 133}, {14, rub::kDeduction, 1, 250},
                   {15, rub::kDonnee, 4, 18},     {16, rub::kDonnee, 2, 4}};
    for (const auto& s : sourced)
        docbuild::AddItem(patch, s.number, s.genre, rub::kModeNumerique, "R" + std::to_string(s.number))
            ->SetGralmSource(rub::kValeur, s.set, s.row);
    t.BuildSpecialIndex();
    if (!patch.SaveFile(path))
        abort();
}

uint32_t Length(const uint8_t*& data, size_t& size)
{
    if (size < 4) {
        data += size;
        size = 0;
        return 0;
    }
    const uint32_t n =
        uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    data += 4;
    size -= 4;
    return n;
}

void WritePart(const std::string& path, const uint8_t*& data, size_t& size, size_t n)
{
    n = std::min(n, size);
    fuzzinput::WriteInput(path, data, n);
    data += n;
    size -= n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = getenv("TMPDIR");
    g_root = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-olddocument-XXXXXX";
    if (!mkdtemp(g_root.data()))
        abort();
    setenv("NORVALE_ROOT", g_root.c_str(), 1);
    fuzzinput::QuietUi::Installed();
    LangInitModules();
    CDocumentContext::Get().modelPath = g_root + "/MODELE6.SAL6";
    WritePatch(g_root + "/PATCH45.SAL6");
    mkdir((g_root + "/F.SL").c_str(), 0700);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
