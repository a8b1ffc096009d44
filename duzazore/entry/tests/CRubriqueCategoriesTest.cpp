#include "duzazore/entry/CRubriqueCategories.h"

#include <gtest/gtest.h>

namespace {

using C = CRubriqueCategories;

struct PresetCase {
    int objectKind;
    int preset;
    int mask;
};

TEST(CRubriqueCategoriesTest, ObjectKindsGiveTheirPresetAndTheRulesMendTheMask)
{
    const PresetCase cases[] = {
        // Date and Oui/Non of preset 413 go again: neither Données nor Déterm.
        {514, 413, C::kInd | C::kDed | C::kValeur | C::kNumerique | C::kEmploye | C::kEmployeur},
        // No radio; Numérique added by the rules.
        {507, 0, 0x302E | C::kNumerique},
        {506, 415, 0x3202},
        {999, 406, C::kContextuel},
    };
    for (const PresetCase& c : cases) {
        C categories;
        categories.ApplyObjectKind(c.objectKind);
        EXPECT_EQ(categories.Preset(), c.preset) << c.objectKind;
        EXPECT_EQ(categories.Mask(), c.mask) << c.objectKind;
    }
}

TEST(CRubriqueCategoriesTest, PresetsMakeTheirRequest)
{
    struct Case {
        int preset;
        int kindMask;
        int requestWord;
    };
    const Case cases[] = {
        {408, 2, 0x23F1D},  // Ind.: Déterm., Coef., Valeur, both owners, four types
        {410, 8, 0x2011},   // Brut: employee values, numeric
        {415, 1, 0x22002},  // Alphanum.
        {406, 0, 0},
    };
    for (const Case& c : cases) {
        C categories;
        categories.ApplyPreset(c.preset);
        EXPECT_EQ(categories.KindMask(), c.kindMask) << c.preset;
        EXPECT_EQ(categories.RequestWord(), c.requestWord) << c.preset;
    }
}

TEST(CRubriqueCategoriesTest, UncheckingIndAndDedClearsAndDisablesTheirBoxes)
{
    C categories;
    categories.ApplyPreset(409);  // Déd.
    EXPECT_EQ(categories.Preset(), 409);
    categories.OnBoxClicked(904, false);
    for (int box : {906, 907, 908}) {
        EXPECT_FALSE(categories.IsChecked(box)) << box;
        EXPECT_FALSE(categories.IsEnabled(box)) << box;
    }
    // Nothing but employee values without a kind that has an employer part.
    EXPECT_TRUE(categories.IsChecked(913));
    EXPECT_FALSE(categories.IsChecked(914));
    EXPECT_FALSE(categories.IsEnabled(914));
    EXPECT_EQ(categories.Preset(), 0);
}

TEST(CRubriqueCategoriesTest, EmployeOrEmployeurAlwaysStaysCheckedAndKeepsThePreset)
{
    C categories;
    categories.ApplyPreset(408);
    categories.OnBoxClicked(914, false);
    categories.OnBoxClicked(913, false);
    EXPECT_FALSE(categories.IsChecked(913));
    EXPECT_TRUE(categories.IsChecked(914));
    EXPECT_EQ(categories.Preset(), 408);
    EXPECT_EQ(categories.RequestWord() & 0x22000, 0x20000);
}

TEST(CRubriqueCategoriesTest, ContextuelDisablesEveryOtherBox)
{
    C categories;
    categories.CheckAll();
    categories.ApplyPreset(406);
    EXPECT_EQ(categories.KindMask(), 0);
    for (int box = 902; box <= 914; ++box)
        EXPECT_FALSE(categories.IsEnabled(box)) << box;
    EXPECT_TRUE(categories.IsEnabled(901));
    categories.OnBoxClicked(901, false);
    EXPECT_EQ(categories.Preset(), 0);
    EXPECT_NE(categories.KindMask(), 0);
}

}  // namespace
