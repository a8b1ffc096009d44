// Random token strings, as an older or damaged document could hold them,
// through the rewriting that brings older calculations up to date and the
// deduction sign toggle: no read past the end, no crash, no endless loop.
#include <cstddef>
#include <cstdint>
#include <string>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"

namespace {

struct Fixture {
    CRubriqueTable table;

    Fixture()
    {
        LangInitModules();
        CRubrique* negative = Add(1, "RETENUE1", rub::kIndemnite);
        negative->SetModes2(rub::kMode2Negatif);
        Add(2, "PRIMEAAA", rub::kIndemnite);
        CRubrique* base = Add(3, "BASEAVS1", rub::kBase);
        base->SetDeterminantFor("AVS", -1);
        CCalcul::SetUpgradeTable(&table);
    }
    CRubrique* Add(uint16_t number, const char* ident, int16_t genre)
    {
        CRubrique* item = new CRubrique(&table, number);
        item->SetIdent(ident);
        item->SetGenre(genre);
        item->SetModes(rub::kModeValeurUsed | rub::kModeEmployes);
        return item;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture fixture;
    const std::string original(reinterpret_cast<const char*>(data), size);

    std::string tokens = original;
    CCalcul::UpgradeSubmitFilters(tokens);
    CCalcul::UpgradePeriodArguments(tokens);
    CCalcul::UpgradeRenamedRubriques(tokens);

    std::string toggled = original;
    ToggleDeductionSignRefs(toggled);
    ToggleDeductionSignRefs(toggled);
    return 0;
}
