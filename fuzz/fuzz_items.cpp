// Reads arbitrary bytes as a chunk stream holding a salary-item table
// ("FDEF"), then uses the items the way the program does: special fields,
// look-ups, names, enumerations, the calculations (dependencies, evaluation
// for an employee, an edit, the deduction sign of older documents), the
// usage explorer over them, copies and writing the table again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/entry/CEspionState.h"
#include "fuzz/FuzzArchive.h"
#include "fuzz/FuzzDocument.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzLanguages.h"

namespace {

// Every calculation of every item: its dependencies, then (for the first
// ones, evaluation being the slow part) its value for an employee; one of
// them is edited, which makes every list stale.
size_t UseCalculations(CRubriqueTable& table)
{
    // Built once and kept for later calls, while the two value sets below are made anew for the
    // table passed in.
    static fuzzinput::FuzzDocument document;
    CValueSet company(&table, &document, nullptr);
    // The employee's set is handed the company's set, so company is declared first and destroyed
    // last.
    CValueSet employee(&table, &document, &company);
    document.SetEmployee(&employee);
    size_t total = 0;
    int evaluated = 0;
    CCalcul* edited = nullptr;
    for (CRubrique* item = table.GetFirst(); item; item = item->GetNext()) {
        for (int k = rub::kValeur; k <= rub::kReouvEmployeur; ++k) {
            const rub::FieldId id = rub::MakeFieldId(item->GetNumero(), k);
            CCalcul* calcul = nullptr;
            if (!item->GetCalcul(id, calcul) || calcul == nullptr || calcul->IsEmpty())
                continue;
            // The list may be null and otherwise ends at -1; reading each entry up to there
            // touches the whole list.
            for (const int32_t* d = calcul->GetDependencies(&table, int32_t(id)); d && *d != -1; ++d)
                total += size_t(*d & 1);
            total += size_t(calcul->DependsOn(int32_t(id), &table, 0xFFFFFFFF));
            total += size_t(item->CalculsUseField(rub::MakeFieldId(1, rub::kValeur), &table, 0xFFFFFFFF));
            // The counter runs over the whole table and isn't reset per item: values 0 to 7 pass,
            // so the first eight calculations with content are evaluated and later ones only have
            // their dependencies checked.
            if (evaluated++ < 8) {
                Fract64 number;
                std::string text;
                total += size_t(
                    calcul->Evaluate(number, text, 0, &employee, document.GetDefaultFormat(), 0, id, true) +
                    2);
                total += size_t(calcul->AreInputsUpToDate(0, employee));
            }
            // Keeps the first calculation with content; later ones don't replace it.
            edited = edited ? edited : calcul;
        }
    }
    // The edit waits until the loop is over, so every evaluation above saw the text as it was
    // read. It stays in the table: the explorer, the second pass over the calculations and the
    // written copy all meet the longer text, "A" having become "A+1".
    if (edited) {
        edited->SetText(edited->GetText() + "+1", &table);
        total += size_t(edited->GetDependencies(&table) != nullptr);
    }
    return total;
}

// The usage explorer on the first items' values: what uses them, then for
// each line the fields its calculation uses and its text; then the
// calculations using a keyword.
size_t ExploreUses(CRubriqueTable& table)
{
    // One history serves all the explorers of this call, so the search at the end is given the
    // same one as the item explorers before it.
    CDuzazoreDoc::ExplorerHistory history{};
    size_t total = 0;
    int explored = 0;
    for (CRubrique* item = table.GetFirst(); item && explored < 8; item = item->GetNext(), ++explored) {
        CEspionState state(nullptr, &table, CEspionState::kModeComplete, &history,
                           rub::MakeFieldId(item->GetNumero(), rub::kValeur));
        state.Open();
        // The size is asked for again on each round, so the row stays in range even if selecting a
        // line changes the list.
        for (int row = 0; row < int(state.UsedBy().size()); ++row) {
            state.SelectUsedBy(row);
            total += state.UsedFields().size() + state.FormulaText().size();
        }
        state.ChooseKeyword(2);
        total += state.UsedBy().size();
    }
    // This explorer starts from field 0 instead of an item's value, and so runs even when the
    // table is empty.
    CEspionState search(nullptr, &table, CEspionState::kModeComplete, &history, 0);
    search.Open();
    search.SetFilter("a");
    search.ChangePage(CEspionState::kHistorique);
    return total + search.Search().size() + search.History().size();
}

}  // namespace

// Takes the input through a file, since the archive opens paths, and uses the table in place
// before copying it. Bytes that can't be written or opened end the run quietly; the aborts here
// are kept for a table that doesn't survive being written and read back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzinput::UseProgramVersion();
    static const std::string input = fuzzinput::TempPath("items-in");
    static const std::string output = fuzzinput::TempPath("items-out");
    fuzzinput::LanguagesLoaded();
    if (!fuzzinput::WriteInput(input, data, size))
        return 0;

    CRubriqueTable table;
    {
        CChunkArchive ar;
        if (ar.Open(input, true) != 0)
            return 0;
        // No error is asked for after the read, so a damaged stream goes on with whatever items it
        // gave.
        table.Serialize(ar);
        ar.Close();
    }
    table.BuildSpecialIndex();
    CRubriqueTable::ResetEnumerations();

    size_t total = 0;
    for (CRubrique* item = table.GetFirst(); item; item = item->GetNext()) {
        for (int k = 0; k <= 15; ++k) {
            const rub::FieldId id = rub::MakeFieldId(item->GetNumero(), k);
            // The prefix request is a flag set in the field id itself, not a separate argument.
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
    // Both loops advance the same cursor and id, and nothing resets them in between: the second
    // enumeration starts from whatever the first one left.
    CRubrique* cursor = nullptr;
    rub::FieldId id = 0;
    while (table.EnumRubriqueFields(cursor, id, 0xF, 0x1F00))
        ++total;
    while (table.GetNextField(cursor, id, 0xF, 0x3F1F))
        ++total;
    // The array's length must match the count of 8 passed in the next call.
    rub::FieldId recent[8];
    table.GetRecentFields(8, recent, 0xF, 0x1F00, 1);
    int pos = 0;
    const std::string text = "@Ded:AVS employe+1";
    table.MatchNameAt(text.c_str(), pos, id);

    total += UseCalculations(table);
    total += ExploreUses(table);
    // The calculations are used a second time because the toggle works on the whole table, which
    // by now also holds the edit of the first pass.
    table.ToggleDeductionSigns(7);
    total += UseCalculations(table);

    CRubriqueTable copy;
    // The copy is what gets written and later compared, so the check below concerns the stream and
    // not the copying.
    copy.CopyFrom(table);
    {
        CChunkArchive ar;
        if (ar.Open(output, false, false) == 0) {
            copy.Serialize(ar);
            ar.Close();
        }
    }
    {
        // What this program writes, it reads back whole.
        CRubriqueTable back;
        CChunkArchive ar;
        // If the file doesn't open, back stays empty and a copy with items aborts after the loop.
        if (ar.Open(output, true) == 0) {
            back.Serialize(ar);
            ar.Close();
        }
        const CRubrique* a = copy.GetFirst();
        const CRubrique* b = back.GetFirst();
        // Walks both tables in step, so items must come back in the order they were written; it
        // stops at the end of the shorter one.
        for (; a && b; a = a->GetNext(), b = b->GetNext()) {
            if (a->GetNumero() != b->GetNumero() || a->GetIdent() != b->GetIdent() ||
                a->GetModes() != b->GetModes())
                std::abort();
            for (int k = rub::kValeur; k <= rub::kReouvEmployeur; ++k) {
                // Both start null and GetCalcul's answer is ignored, so the pointers alone tell
                // whether each side has a calculation.
                const CCalcul* x = nullptr;
                const CCalcul* y = nullptr;
                a->GetCalcul(rub::MakeFieldId(a->GetNumero(), k), x);
                b->GetCalcul(rub::MakeFieldId(b->GetNumero(), k), y);
                // The first test aborts when just one side has a calculation, so y can't be null
                // once x is set and the texts are compared; two nulls count as equal.
                if ((x == nullptr) != (y == nullptr) || (x && !x->IsSameText(*y)))
                    std::abort();
            }
        }
        // Catches a difference in length: with three items written and two read back, b is null
        // here while a still points to the third.
        if (a || b)
            std::abort();
    }
    // Returning something that depends on total keeps the results summed above in use, so the
    // calls behind them can't be optimised away.
    return total == size_t(-1);
}
