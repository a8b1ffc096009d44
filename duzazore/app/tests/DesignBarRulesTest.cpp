#include <gtest/gtest.h>

#include "duzazore/app/DesignBarRules.h"
#include "duzazore/core/tests/RubriqueTestSupport.h"

using namespace rub;
using namespace rubtest;

namespace {

std::vector<int32_t> Data(const std::vector<designbar::Entry>& entries)
{
    std::vector<int32_t> data;
    for (const designbar::Entry& e : entries)
        data.push_back(e.data);
    return data;
}

class DesignBarTest : public RubriqueTest {
protected:
    CRubrique* AddNumbered(uint16_t number, int genre, uint32_t modes, const char* name)
    {
        CRubrique* item = Add(number, genre, modes, W(name));
        item->SetFieldNum(kValeur, std::to_string(number * 10));
        return item;
    }
};

TEST_F(DesignBarTest, FieldListStartsWithTheWholeKindsThenTheFieldsUsedLast)
{
    AddNumbered(2, kIndemnite, kModeValeurUsed | kModeDetermUsed, "Heures");
    AddNumbered(5, kDeduction, kModeValeurUsed, "AVS");
    table.FindByNumber(5)->NoteFieldUse(kValeur);

    // Amounts: allowances, deductions (with their employer part) and gross
    // bases; the item 5 used last comes first.
    auto entries = designbar::FieldEntries(table, 514, MakeFieldId(0, 0));
    ASSERT_GE(entries.size(), 6u);
    EXPECT_EQ(entries[0].text, "@Ind: * ");
    EXPECT_EQ(entries[1].text, W("@Déd: * "));
    EXPECT_EQ(entries[2].text, W("@E.Déd: * "));
    EXPECT_EQ(entries[3].text, "@Brut: * ");
    EXPECT_EQ(entries[4].text, "50 AVS");
    EXPECT_EQ(entries.back().text, "autre...");
    EXPECT_EQ(Data(entries), (std::vector<int32_t>{0x20010002, 0x20010004, 0x20050004, 0x20010008,
                                                   MakeFieldId(5, kValeur), MakeFieldId(2, kValeur), -1}));

    // The determinant tool names its sub-field; the current item comes first
    // and is selected.
    entries = designbar::FieldEntries(table, 507, MakeFieldId(2, kDeterminant));
    EXPECT_EQ(entries[0].text, W("@Donnée: * "));
    EXPECT_EQ(entries[1].text, W("@Déterm:Ind: * "));
    EXPECT_EQ(entries[2].text, W("@Déterm:Déd: * "));
    EXPECT_EQ(Data(entries)[0], 0x20020001);
    EXPECT_EQ(entries[3].data, MakeFieldId(2, kDeterminant));
    EXPECT_EQ(designbar::FieldSelection(entries, 507, MakeFieldId(2, kDeterminant)), 3);
    EXPECT_EQ(designbar::FieldSelection(entries, 507, MakeFieldId(9, kDeterminant)), -1);

    // A whole kind as the field promotes no item: item 2 is not preferred
    // because the kind's code is 2.
    entries = designbar::FieldEntries(table, 518, 0x20010002);
    EXPECT_EQ(entries[3].data, MakeFieldId(5, kValeur));
    EXPECT_EQ(entries.back().text, W("< Selon calcul ... >"));
    EXPECT_EQ(designbar::FieldSelection(entries, 518, 0x20010002), int(entries.size()) - 1);
    EXPECT_TRUE(designbar::FieldEntries(table, 501, 0).empty());
}

TEST_F(DesignBarTest, AtMostTwentyFieldsThenAnotherField)
{
    for (uint16_t n = 1; n <= 25; ++n)
        AddNumbered(n, kDonnee, kModeValeurUsed | 0x2, "Texte");
    const auto entries = designbar::FieldEntries(table, 506, 0);
    ASSERT_EQ(entries.size(), 1u + 20u + 1u);
    EXPECT_EQ(entries.back().data, -1);
}

TEST_F(DesignBarTest, ControlsAndButtonsFollowTheTool)
{
    using designbar::Control;
    EXPECT_EQ(designbar::ControlOf(500), Control::kLanguageList);
    EXPECT_EQ(designbar::ControlOf(508), Control::kFieldList);
    EXPECT_EQ(designbar::ControlOf(505), Control::kText);
    EXPECT_EQ(designbar::ControlOf(519), Control::kNone);
    EXPECT_EQ(designbar::KindIcon(508), 228);
    EXPECT_EQ(designbar::KindIcon(0), 238);
    EXPECT_EQ(designbar::KindIcon(4711), -1);
    EXPECT_EQ(designbar::Positions().size(), 37u);

    struct Case {
        int kind;
        std::vector<int> shown, hidden;
    };
    const Case cases[] = {
        {508, {619, 600, 617, 603, 32843, 616, 802}, {618, 605, 608, 620, 621, 625}},
        {505, {618, 32845, 803}, {600, 603, 619, 608}},
        {502, {605, 608}, {600, 603, 617}},
        {518, {620, 621}, {600, 614, 622}},
        {0, {600, 603, 605, 608, 614, 619, 622}, {618, 620, 621, 625}},
    };
    for (const Case& c : cases) {
        for (int id : c.shown)
            EXPECT_TRUE(designbar::ButtonShown(id, c.kind, 0)) << c.kind << " " << id;
        for (int id : c.hidden)
            EXPECT_FALSE(designbar::ButtonShown(id, c.kind, 0)) << c.kind << " " << id;
    }
    // The filter button: a whole kind of allowances or deductions with a tool.
    EXPECT_TRUE(designbar::ButtonShown(625, 514, 0x20010004));
    EXPECT_FALSE(designbar::ButtonShown(625, 0, 0x20010004));
    EXPECT_FALSE(designbar::ButtonShown(625, 514, 0x20010008));
}

TEST_F(DesignBarTest, LanguagesUpToTheFirstMissingName)
{
    EXPECT_EQ(designbar::LanguageNames(),
              (std::vector<std::string>{W("Français"), "Allemand", "Anglais", "Italien"}));
}

}  // namespace
