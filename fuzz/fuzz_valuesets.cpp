// Reads arbitrary bytes as the value part of a payroll document (its item
// table, texts, the company's values, the groups and the employees; a stream
// without items is read against a small fixed table), reads values back
// through the sets, sorts and attaches the employees, writes everything out
// again and reads that back.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/core/CValueSet.h"
#include "fuzz/FuzzArchive.h"
#include "fuzz/FuzzInput.h"

namespace {

// The items of the seeds of fuzz/corpus/valuesets that hold none.
CRubriqueTable& Table()
{
    static CRubriqueTable* table = [] {
        auto* t = new CRubriqueTable;
        struct Def {
            uint16_t number;
            const char* ident;
            int16_t genre;
            uint32_t modes;
            uint32_t modes2;
            int special;
        };
        const Def defs[] = {
            {1, "NAMEAAAA", rub::kDonnee, 0x122, 0, 1},
            {2, "GROUPREF", rub::kDonnee, 0x161, 0, 13},
            {3, "SHOWNAAA", rub::kDonnee, 0x121, 0, 6},
            {4, "SALARYAA", rub::kIndemnite, 0x800015E0, 0x2, 0},
            {5, "VGOXNKNP", rub::kDeduction, 0x1F00, 0, 0},
            {6, "LOCKAAAA", rub::kDonnee, 0x220, 0, 34},
            {7, "ENTRYDAT", rub::kDonnee, 0x02800125, 0, 18},
        };
        for (const Def& d : defs) {
            auto* item = new CRubrique(nullptr, d.number);
            item->SetIdent(d.ident);
            item->SetGenre(d.genre);
            item->SetModes(d.modes);
            item->SetModes2(d.modes2);
            item->SetSpecialId(d.special);
            t->Append(item);
        }
        t->BuildSpecialIndex();
        return t;
    }();
    return *table;
}

// What the document holds of values, with the item table they use.
struct Values {
    CRubriqueTable own;
    CRubriqueTable* table = &own;
    std::unique_ptr<CValueSet> company;
    CValueSet* groups = nullptr;
    CValueSet* employees = nullptr;

    ~Values()
    {
        delete groups;
        delete employees;
    }

    // Reads the items (the fixed table when the stream has none), then the
    // values; writes them all.
    void Transfer(CChunkArchive& ar)
    {
        if (ar.IsStoring()) {
            CStringPoolSaveScope scope;
            company->CollectTexts(scope);
            CValueSet::CollectListTexts(groups, scope);
            CValueSet::CollectListTexts(employees, scope);
            TransferAll(ar);
            return;
        }
        own.Serialize(ar);
        own.BuildSpecialIndex();
        if (own.GetFirst() == nullptr)
            table = &Table();
        company = std::make_unique<CValueSet>(table, nullptr, nullptr);
        TransferAll(ar);
    }

private:
    void TransferAll(CChunkArchive& ar)
    {
        if (ar.IsStoring() && table == &own)
            own.Serialize(ar);
        CStringPool::Get().Serialize(ar);
        company->Serialize(ar, table, nullptr, nullptr);
        CValueSet::SerializeList(ar, groups, table, nullptr, company.get());
        CValueSet::SerializeList(ar, employees, table, nullptr, company.get());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzinput::UseProgramVersion();
    static const std::string in = fuzzinput::TempPath("valuesets-in");
    static const std::string out = fuzzinput::TempPath("valuesets-out");
    if (!fuzzinput::WriteInput(in, data, size))
        return 0;

    CStringPool& pool = CStringPool::Get();
    pool.Reset();
    auto values = std::make_unique<Values>();
    {
        CChunkArchive ar;
        if (ar.Open(in, true) != 0)
            return 0;
        values->Transfer(ar);
        ar.Close();
    }

    size_t total = 0;
    int read = 0;
    for (CValueSet* e = values->employees; e != nullptr; e = e->GetNext()) {
        e->AttachToGroup(values->groups);
        if (++read > 3)
            continue;
        for (int period : {-2, -1, 0, 5, 53, 54}) {
            for (int mode : {-2, -1, 0, 1, 3, 10, 20, 100}) {
                for (uint16_t number = 1; number <= 8; ++number) {
                    for (int k : {0, 1, 2, 3, 7}) {
                        Fract64 value;
                        std::string text;
                        total +=
                            size_t(e->GetValue(value, rub::MakeFieldId(number, k), period, mode, true) + 2);
                        total += size_t(e->GetText(text, rub::MakeFieldId(number, k), period, mode) + 2) +
                                 text.size();
                    }
                }
            }
        }
        total += size_t(e->GetNextSalaryPeriod(rub::MakeFieldId(4, 1)) + 1);
    }
    CValueSet::SortList(values->employees, values->employees, rub::MakeFieldId(1, 1), rub::MakeFieldId(2, 1),
                        0);

    // What was read is written whole and reads back: as many groups and
    // employees, with the same texts.
    {
        CChunkArchive ar;
        if (ar.Open(out, false, false) != 0)
            std::abort();
        values->Transfer(ar);
        ar.Close();
        if (ar.GetError() != 0)
            std::abort();
    }
    const int groups = CValueSet::GetListCount(values->groups);
    const int employees = CValueSet::GetListCount(values->employees);
    values.reset();  // its texts leave the pool before it is read again
    pool.Reset();
    Values back;
    CChunkArchive ar;
    if (ar.Open(out, true) != 0)
        std::abort();
    back.Transfer(ar);
    if (ar.GetError() != 0 || CValueSet::GetListCount(back.groups) != groups ||
        CValueSet::GetListCount(back.employees) != employees)
        std::abort();
    return total == size_t(-1);
}
