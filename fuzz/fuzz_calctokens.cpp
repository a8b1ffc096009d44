// Random token strings, as a damaged file could hold them, through the
// decompiler, the filter reader and every token scanner.
#include <cstddef>
#include <cstdint>
#include <string>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/calc/CalcFilter.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"

namespace {

struct Fixture {
    CRubriqueTable table;
    CalcReasonList reasons{"R0000001 premier", "R0000002 second", "short"};
    Fixture()
    {
        LangInitModules();
        CRubrique* allowance = new CRubrique(&table, 1);
        allowance->SetIdent("SALAIRE1");
        allowance->SetGenre(2);
        allowance->SetName(rub::MakeFieldId(1, rub::kValeur), "Salaire", 0);
        CRubrique* base = new CRubrique(&table, 2);
        base->SetIdent("BASEAVS1");
        base->SetGenre(8);
        base->SetDeterminantFor("AVS", 0);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture fixture;
    const std::string tokens(reinterpret_cast<const char*>(data), size);

    std::string text;
    int pos = static_cast<int>(size / 2);
    DecompileCalc(&fixture.reasons, &fixture.table, tokens, text, pos);

    CalcUsesTotEmployes(tokens);
    CalcPeriodTotalKind(tokens);
    CalcHasKeyword(tokens, kKwCumul);

    // Walk the string as the evaluator does: blanks, keyword tokens, then one
    // token at a time.
    const char* p = tokens.c_str();
    for (;;) {
        NextCalcToken(p, 0);
        const int step = CalcTokenSize(p);
        if (step <= 0)
            break;
        p += step;
    }

    // Every quote may open a filter.
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != '"')
            continue;
        const char* f = tokens.c_str() + i;
        std::string inclusions, exclusions;
        int mode = 0;
        if (ParseCalcFilter(&fixture.table, f, inclusions, exclusions, mode) == 0 && mode < 2)
            MatchCalcFilter("|BASEAVS1|", 22, 2, &fixture.reasons, inclusions, exclusions, mode);
        size_t at = i;
        std::string words;
        DecompileCalcFilter(&fixture.reasons, &fixture.table, tokens, at, words);
    }
    return 0;
}
