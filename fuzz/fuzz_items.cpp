// Reads arbitrary bytes as a chunk stream holding a salary-item table
// ("FDEF"), then uses the items the way the program does: special fields,
// look-ups, names, enumerations, copies and writing the table again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string input = fuzzinput::TempPath("items-in");
    static const std::string output = fuzzinput::TempPath("items-out");
    static const bool languages = [] {
        LangInitModules();
        return true;
    }();
    (void)languages;
    if (!fuzzinput::WriteInput(input, data, size))
        return 0;

    CRubriqueTable table;
    {
        CChunkArchive ar;
        if (ar.Open(input, true) != 0)
            return 0;
        table.Serialize(ar);
        ar.Close();
    }
    table.BuildSpecialIndex();
    CRubriqueTable::ResetEnumerations();

    size_t total = 0;
    for (CRubrique* item = table.GetFirst(); item; item = item->GetNext()) {
        for (int k = 0; k <= 15; ++k) {
            const rub::FieldId id = rub::MakeFieldId(item->GetNumero(), k);
            total += item->GetName(rub::FieldId(uint32_t(id) | rub::kNameWithPrefix)).size();
            total += item->GetFieldNum(k).size() + size_t(item->GetValueType(id));
            total += item->GetCompteDebit(id).size() + item->GetLibelle(id, true).size();
        }
        total += item->GetTabList(-1).size() + item->GetDeterminantFor(-1).size();
        total += size_t(item->GetCertificatPoint() & 1);
        std::string label;
        total += size_t(table.GetRefLabel(item->GetIdent(rub::MakeFieldId(0, rub::kDeterminant)), label));
    }
    for (int n = 0; n <= 54; ++n)
        total += table.FindByNumber(rub::FieldId(rub::kSpecialField | uint32_t(n))) != nullptr;
    CRubrique* cursor = nullptr;
    rub::FieldId id = 0;
    while (table.EnumRubriqueFields(cursor, id, 0xF, 0x1F00))
        ++total;
    while (table.GetNextField(cursor, id, 0xF, 0x3F1F))
        ++total;
    rub::FieldId recent[8];
    table.GetRecentFields(8, recent, 0xF, 0x1F00, 1);
    int pos = 0;
    const std::string text = "@Ded:AVS employe+1";
    table.MatchNameAt(text.c_str(), pos, id);

    CRubriqueTable copy;
    copy.CopyFrom(table);
    {
        CChunkArchive ar;
        if (ar.Open(output, false) == 0) {
            copy.Serialize(ar);
            ar.Close();
        }
    }
    {
        // What this program writes, it reads back whole.
        CRubriqueTable back;
        CChunkArchive ar;
        if (ar.Open(output, true) == 0) {
            back.Serialize(ar);
            ar.Close();
        }
        const CRubrique* a = copy.GetFirst();
        const CRubrique* b = back.GetFirst();
        for (; a && b; a = a->GetNext(), b = b->GetNext()) {
            if (a->GetNumero() != b->GetNumero() || a->GetIdent() != b->GetIdent() ||
                a->GetModes() != b->GetModes())
                std::abort();
        }
        if (a || b)
            std::abort();
    }
    return total == size_t(-1);
}
