// Random token strings, as a damaged document could hold them, through the
// evaluator in evaluate and check mode (for an employee of a document, with
// the document's format) and through the dependency scan: no read past the
// terminator, no crash, no endless loop.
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
#include "fuzz/FuzzDocument.h"

namespace {

struct Fixture {
    CRubriqueTable table;
    fuzzinput::FuzzDocument document;
    CValueSet company{&table, &document, nullptr};
    CValueSet employee{&table, &document, &company};

    Fixture()
    {
        LangInitModules();
        const uint32_t owners = rub::kModeEmployes | rub::kModeGroupes | rub::kModeEntreprise;
        Add(1, "SALAIRE1", rub::kIndemnite, owners | rub::kModeValeurUsed);
        Add(2, "BASEAVS1", rub::kBase, owners | rub::kModeValeurUsed);
        Add(3, "TEXTEAAA", rub::kDonnee, owners | rub::kModeValeurUsed | rub::kModeAlpha);
        Add(4, "DATEAAAA", rub::kDonnee, owners | rub::kModeValeurUsed | rub::kModeDate);
        table.BuildSpecialIndex();
        document.SetEmployee(&employee);
        employee.SetValue(Fract64(300), rub::MakeFieldId(1, rub::kValeur), 2, 0);
        employee.SetText("abc", rub::MakeFieldId(3, rub::kValeur), -1, 0);
    }
    void Add(uint16_t number, const char* ident, int16_t genre, uint32_t modes)
    {
        CRubrique* item = new CRubrique(&table, number);
        item->SetIdent(ident);
        item->SetGenre(genre);
        item->SetModes(modes);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture fixture;
    const std::string tokens(reinterpret_cast<const char*>(data), size);

    for (int mode : {0, 1}) {
        int type = 0;
        Fract64 number;
        std::string text;
        int consumed = 0;
        EvaluateCalc(&fixture.employee, 0, 0, fixture.document.GetDefaultFormat(), nullptr, tokens.c_str(),
                     type, number, text, consumed, mode, -1, 2, 0, -1);
        if (consumed < 0 || static_cast<size_t>(consumed) > tokens.size())
            __builtin_trap();
    }

    std::vector<int32_t> list(kCalcMaxDependencies + 1, -1);
    ScanCalcDependencies(tokens, list, &fixture.table);
    if (list[kCalcMaxDependencies] != -1)
        __builtin_trap();
    ClearCalcTempVars();
    return 0;
}
