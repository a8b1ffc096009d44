// Random token strings, as a damaged document could hold them, through the
// evaluator in evaluate and check mode (for an employee of a document, with
// the document's format; the document without employees and with two) and
// through the dependency scan: no read past the terminator, no crash, no
// endless loop.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "duzazore/calc/CCalcState.h"
#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/EvaluateCalc.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "fuzz/FuzzDocument.h"

namespace {

// One set of items and value sets is built on the first input and serves the whole run. Each input
// is evaluated four times, without and with employees and in modes 0 and 1, then scanned once for
// dependencies. The employee list and the temporary variables are the state that is reset between
// rounds or inputs, and a trap marks a position or a list write out of bounds.
struct Fixture {
    CRubriqueTable table;
    fuzzinput::FuzzDocument document;
    // The value sets point to table, document and company, so they are declared after them:
    // members are built in this order and destroyed in reverse.
    CValueSet company{&table, &document, nullptr};
    CValueSet group{&table, &document, &company};
    CValueSet employee{&table, &document, &company};
    CValueSet second{&table, &document, &company};

    Fixture()
    {
        LangInitModules();
        const uint32_t owners = rub::kModeEmployes | rub::kModeGroupes | rub::kModeEntreprise;
        Add(1, "SALAIRE1", rub::kIndemnite, owners | rub::kModeValeurUsed)
            ->SetDeterminantFor("|BASEAVS1|", -1);
        Add(2, "BASEAVS1", rub::kBase, owners | rub::kModeValeurUsed);
        Add(3, "TEXTEAAA", rub::kDonnee, owners | rub::kModeValeurUsed | rub::kModeAlpha);
        Add(4, "DATEAAAA", rub::kDonnee, owners | rub::kModeValeurUsed | rub::kModeDate);
        Add(5, "BAREMEIS", rub::kDonnee, owners | rub::kModeValeurUsed)->SetSpecialId(rub::kSpecialTaxTable);
        Add(6, "CAISSLPP", rub::kDonnee, owners | rub::kModeValeurUsed | rub::kModeAlpha)
            ->SetSpecialId(rub::kSpecialFundLpp);
        // Comes after items 5 and 6 get their special ids, so that the index can include them.
        table.BuildSpecialIndex();
        document.SetEmployee(&employee);
        for (CValueSet* set : {&employee, &second}) {
            set->AttachToGroup(&group);
            set->MarkSalary(1);
            set->MarkSalary(2);
            set->SetValue(Fract64(300), rub::MakeFieldId(1, rub::kValeur), 2, 0);
            set->SetText("abc", rub::MakeFieldId(3, rub::kValeur), -1, 0);
        }
    }
    CRubrique* Add(uint16_t number, const char* ident, int16_t genre, uint32_t modes)
    {
        CRubrique* item = new CRubrique(&table, number);
        item->SetIdent(ident);
        item->SetGenre(genre);
        item->SetModes(modes);
        return item;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture fixture;
    const std::string tokens(reinterpret_cast<const char*>(data), size);

    for (const bool withEmployees : {false, true}) {
        // The fixture outlives the input, so the two employees left by the previous one are taken
        // out first.
        fixture.document.employees.clear();
        if (withEmployees)
            fixture.document.employees = {&fixture.employee, &fixture.second};
        for (int mode : {0, 1}) {
            int type = 0;
            Fract64 number;
            std::string text;
            int consumed = 0;
            EvaluateCalc(&fixture.employee, 0, 0, fixture.document.GetDefaultFormat(), nullptr,
                         tokens.c_str(), type, number, text, consumed, mode, -1, 2, 0, -1);
            // Stopping on the terminator is allowed: with 5 bytes of tokens, 5 passes and 6 traps.
            if (consumed < 0 || static_cast<size_t>(consumed) > tokens.size())
                __builtin_trap();
        }
    }

    // The extra last entry is a guard: it starts at -1, and any other value after the scan means a
    // write past the limit.
    std::vector<int32_t> list(kCalcMaxDependencies + 1, -1);
    ScanCalcDependencies(tokens, list, &fixture.table);
    if (list[kCalcMaxDependencies] != -1)
        __builtin_trap();
    // Cleared once all four evaluations are done, so that no variable reaches the next input.
    ClearCalcTempVars();
    return 0;
}
