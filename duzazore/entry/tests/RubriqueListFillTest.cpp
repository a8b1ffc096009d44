/*
 * Fills a list state with the fields of a document's items and checks which rows come, in what
 * order and with which marks. Each test adds items to the fixture's document, fills the list and
 * reads the rows back by column: 0 holds an index, 2 the prefix and 3 the name. A kind mask and
 * request word of 0 ask for the contextual list, ordered by score; a kind with a request word
 * gives the enumerated list, sorted by name. The same list is filled several times within a test,
 * so a fill has to replace the earlier rows.
 */
#include "duzazore/entry/RubriqueListFill.h"

#include "duzazore/entry/tests/EntryTestDocument.h"
#include "duzazore/shell/UiTextHelpers.h"
#include "kestrom/CMyListState.h"

namespace {

using entrytest::EntryTest;

class RubriqueListFillTest : public EntryTest {
protected:
    // Joins prefix and name without adding a space, since the prefix column already ends with one:
    // "@Ind: " and "Base" give "@Ind: Base".
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int row = 0; row < list.GetCount(); ++row)
            names.push_back(list.GetItemString(row, 2) + list.GetItemString(row, 3));
        return names;
    }
    // Passes 0 as the field to select, so no row becomes current. A test of the selection has to
    // call FillRubriqueListCtrl itself.
    void Fill(int kindMask, int requestWord, const std::string& filter, rub::FieldId context = 0,
              bool mark = false)
    {
        FillRubriqueListCtrl(doc->GetTable(), context, mark, 0, list, {kindMask, requestWord, filter});
    }

    CMyListState list;
};

TEST_F(RubriqueListFillTest, ContextualListTakesTheTwentyBestInScoreOrderUnsorted)
{
    // With the two items below this makes more candidates than the twenty rows allowed.
    for (uint16_t n = 0; n < 25; ++n)
        AddItem(uint16_t(200 + n), rub::kIndemnite, 0, "Prime " + std::to_string(100 + n));
    CRubrique* often = AddItem(300, rub::kIndemnite, 0, "Zulage");
    CRubrique* once = AddItem(301, rub::kIndemnite, 0, "Abzug");
    // Three uses against one put "Zulage" ahead of "Abzug"; sorting by name would reverse them.
    for (int i = 0; i < 3; ++i)
        often->NoteFieldUse(rub::kValeur);
    once->NoteFieldUse(rub::kValeur);

    Fill(0, 0, "");
    ASSERT_EQ(list.GetCount(), 20);
    EXPECT_EQ(list.GetItemString(0, 3), "Zulage");
    EXPECT_EQ(list.GetItemString(1, 3), "Abzug");
    EXPECT_EQ(list.GetItemString(0, 0), "0");
    EXPECT_EQ(list.GetItemString(19, 0), "19");
    // The row value packs the item number into the low 16 bits and the sub-field from bit 16 up,
    // with the name flag added.
    EXPECT_EQ(uint32_t(list.GetItemValue(0)), 300u | (uint32_t(rub::kValeur) << 16) | rub::kNameWithPrefix);
}

TEST_F(RubriqueListFillTest, FilterMatchesPrefixAndNameSeparately)
{
    AddItem(100, rub::kIndemnite, 0, "Salaire horaire");
    AddItem(101, rub::kDeduction, 0, "Salaire retenu");
    AddItem(102, rub::kIndemnite, 0, "Prime");
    CRubrique* withDeterm = AddItem(103, rub::kIndemnite, 0, "Heures");
    // Gives item 103 a second listed field, which is why "HEURES" finds two rows below.
    withDeterm->ChangeModes(rub::kModeDetermUsed, rub::kModeDetermUsed);

    // The contextual request with a filter lists every kind.
    Fill(0, 0, "SAL");
    const std::vector<std::string> all = Names();
    EXPECT_EQ(all.size(), 4u);  // the data item "Salaire mensuel" too
    // The part up to the colon is sought in the prefix, the rest in the name. "Salaire retenu"
    // fits the name but is a deduction, so one row remains.
    Fill(0, 0, "IND:SAL");
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetItemString(0, 3), "Salaire horaire");
    EXPECT_EQ(list.GetItemString(0, 2).back(), ' ');
    // A determinant's prefix holds DETERM, its own name does not.
    Fill(0, 0, "DETERM");
    EXPECT_EQ(list.GetCount(), 0);
    Fill(0, 0, "HEURES");
    EXPECT_EQ(list.GetCount(), 2);  // the determinant carries the item's name
}

TEST_F(RubriqueListFillTest, EnumeratedListIsSortedByNameAndKeepsTheEnumerationIndex)
{
    AddItem(100, rub::kIndemnite, 0, "Zulage");
    AddItem(101, rub::kIndemnite, 0, "Abzug");
    Fill(rub::kIndemnite, 0x2111, "");
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetItemString(0, 3), "Abzug");
    // "Abzug" was enumerated second and keeps the index 2 although sorting moved it to row 0.
    EXPECT_EQ(list.GetItemString(0, 0), "2");
    EXPECT_EQ(list.GetCurrentItem(), -1);
    FillRubriqueListCtrl(doc->GetTable(), 0, false, rub::MakeFieldId(100, rub::kValeur), list,
                         {rub::kIndemnite, 0x2111, ""});
    // Item 100 is enumerated first but sorted last; the selection has to follow the field to row
    // 1.
    EXPECT_EQ(list.GetCurrentItem(), 1);
}

TEST_F(RubriqueListFillTest, EditedFieldAndItsUsersCarryTheContextMarker)
{
    CRubrique* base = AddItem(100, rub::kIndemnite, 0, "Base");
    CRubrique* user = AddItem(101, rub::kIndemnite, 0, "Double");
    AddItem(102, rub::kIndemnite, 0, "Autre");
    CCalcul* calcul = nullptr;
    ASSERT_TRUE(user->GetCalcul(rub::MakeFieldId(101, rub::kValeur), calcul));
    // The formula refers to "Base", which makes "Double" a user of the edited field.
    calcul->SetText(Compile("@Ind:Base * 2"), &doc->GetTable());

    const rub::FieldId context = rub::MakeFieldId(100, rub::kValeur);
    Fill(rub::kIndemnite, 0x2111, "", context, true);
    // Asserted, since the checks below address the rows by position.
    ASSERT_EQ(Names(), (std::vector<std::string>{"@Ind: Autre", "@Ind: Base", "@Ind: Double"}));
    EXPECT_NE(list.Row(0)->m_state, kContextIcon);
    EXPECT_EQ(list.Row(1)->m_state, kContextIcon);
    EXPECT_EQ(list.Row(2)->m_state, kContextIcon);
    // Without the marking flag the value type's picture.
    EXPECT_EQ(GetRubriqueFieldIcon(doc->GetTable(), *base, context, context, false),
              FieldKindToImage(base->GetValueType(context)));
}

}  // namespace
