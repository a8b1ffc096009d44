// The old company coefficients handed to the items, and the personal items
// an older document did not use dropped.
#include "duzazore/core/CCoefficientTable.h"
#include "duzazore/core/CRubValue.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/tests/RubriqueTestSupport.h"

using namespace rub;
using namespace rubtest;

namespace {

class OldTakeOverTest : public ValueSetFamilyTest {
protected:
    CRubrique* Sourced(uint16_t number, int k, int set, int row, uint32_t modes = kModeValeurUsed)
    {
        CRubrique* item = Add(number, kDonnee, modes);
        item->SetIdent("OLD" + std::to_string(10000 + number));
        item->SetGralmSource(k, set, row);
        return item;
    }
    // The global entered value; the women's of a Valeur with kSecondSex.
    Fract64 Global(FieldId id) const
    {
        Fract64 v = Fract64::NaN();
        if (const CRubValue* value = company->GetRubValue(id)) {
            const int series = (uint32_t(id) & kSecondSex) ? 2 : CRubValue::SeriesOfSubField(SubFieldOf(id));
            value->Series(series).GetValue(v, -1, 0);
        }
        return v;
    }
};

TEST_F(OldTakeOverTest, GralmSourceOfTheFiveSubFieldsOnly)
{
    CRubrique* item = Sourced(1, kQuantite, 185, 3);
    int set = -1;
    int row = -1;
    item->GetGralmSource(kQuantite, set, row);
    EXPECT_EQ(std::pair(set, row), std::pair(185, 3));
    item->SetGralmSource(kImprime, 7, 7);
    item->GetGralmSource(kImprime, set, row);
    EXPECT_EQ(std::pair(set, row), std::pair(0, 0));
}

TEST_F(OldTakeOverTest, CoefficientsBecomeGlobalEnteredValues)
{
    CRubrique* age = Sourced(1, kValeur, 2, 4);     // 65 for men, 64 for women
    CRubrique* rate = Sourced(2, kQuantite, 2, 2);  // 5.05 for both
    CRubrique* ceiling = Sourced(3, kValeur, 2, 7);
    ceiling->ChangeModes(kModeFemmeHomme, kModeFemmeHomme);  // already told apart
    CRubrique* other = Sourced(4, kValeur, 1, 4);
    MakeSets();
    CCoefficientTable coefficients;
    table.ApplyOldCoefficients(*company, coefficients);

    EXPECT_TRUE(age->GetModes() & kModeFemmeHomme);
    EXPECT_EQ(Global(MakeFieldId(1, kValeur)), Fract64(65));
    EXPECT_EQ(Global(MakeFieldId(1, kValeur) | kSecondSex), Fract64(64));
    EXPECT_FALSE(rate->GetModes() & kModeFemmeHomme);
    EXPECT_EQ(Global(MakeFieldId(2, kQuantite)), Fract64(505, 2));
    EXPECT_EQ(Global(MakeFieldId(3, kValeur)), Fract64(8900));
    EXPECT_EQ(Global(MakeFieldId(3, kValeur) | kSecondSex), Fract64(8900));
    EXPECT_FALSE(other->GetModes() & kModeFemmeHomme);
    EXPECT_TRUE(Global(MakeFieldId(4, kValeur)).IsNaN());
}

TEST_F(OldTakeOverTest, UnusedPersonalItemsAreDropped)
{
    constexpr uint32_t kAllParts = kModeUsedMask | 0x3E000;
    struct Case {
        int row;
        bool kept;
        uint32_t modes;  // of a kept item
    };
    const struct {
        int employeeCount;
        int employerCount;
        std::vector<Case> cases;
    } runs[] = {
        {2,
         1,
         {{200, true, kAllParts},
          {201, true, kAllParts},
          {202, false, 0},
          {250, true, kAllParts},
          {251, true, kAllParts & ~0x31800u},
          {252, false, 0},
          {280, true, kAllParts},
          {190, true, kAllParts}}},
        {1, 2, {{250, true, kAllParts}, {251, true, kAllParts & ~0xA500u}, {252, false, 0}}},
    };
    for (const auto& run : runs) {
        table.DeleteAll();
        uint16_t number = 1;
        for (const Case& c : run.cases)
            Sourced(number++, kValeur, 1, c.row, kAllParts);
        table.DropUnusedOldItems(2, run.employeeCount, run.employerCount, false);
        number = 1;
        for (const Case& c : run.cases) {
            const CRubrique* item = table.FindByNumber(MakeFieldId(number++, kValeur));
            ASSERT_EQ(item != nullptr, c.kept) << c.row;
            if (item) {
                EXPECT_EQ(item->GetModes(), c.modes) << c.row;
            }
        }
    }
}

TEST_F(OldTakeOverTest, FromModelModeDropsTheDroppableItemsOfTheDocument)
{
    CRubrique* own = Sourced(1, kValeur, 0, 0);
    own->SetAutorisations(kAutDroppable);
    CRubrique* model = Sourced(2, kValeur, 0, 0);
    model->SetAutorisations(kAutDroppable);
    model->SetFromModel(true);
    table.DropUnusedOldItems(0, 0, 0, true);
    EXPECT_EQ(table.FindByNumber(MakeFieldId(1, kValeur)), nullptr);
    EXPECT_EQ(table.FindByNumber(MakeFieldId(2, kValeur)), model);
}

}  // namespace
