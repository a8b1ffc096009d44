#include "duzazore/entry/CChoixRubriqueState.h"

#include <algorithm>

#include "duzazore/entry/tests/EntryTestDocument.h"

namespace {

using entrytest::EntryTest;
using S = CChoixRubriqueState;

class CChoixRubriqueStateTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        bonus = AddItem(100, rub::kIndemnite, rub::kModeNumerique, "Prime");
        bonus->ChangeModes(rub::kModeDetermUsed, rub::kModeDetermUsed);
        AddItem(101, rub::kDeduction, rub::kModeNumerique, "Retenue");
    }
    std::unique_ptr<S> Open(int objectKind, rub::FieldId context = 0)
    {
        auto state = std::make_unique<S>(&doc->GetTable());
        state->m_objectKind = objectKind;
        state->m_contextFieldId = context;
        state->Open();
        return state;
    }
    static std::vector<std::string> Names(const S& state)
    {
        std::vector<std::string> names;
        CMyListState& list = const_cast<S&>(state).Fields().List();
        for (int row = 0; row < list.GetCount(); ++row)
            names.push_back(list.GetItemString(row, 2) + list.GetItemString(row, 3));
        return names;
    }
    static bool Lists(const S& state, const std::string& name)
    {
        const std::vector<std::string> names = Names(state);
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    CRubrique* bonus = nullptr;
};

TEST_F(CChoixRubriqueStateTest, ObjectKindSetsTheCategoriesAndTheContextFieldIsSelected)
{
    const rub::FieldId amount = rub::MakeFieldId(100, rub::kValeur);
    auto amounts = Open(514, amount);
    EXPECT_EQ(amounts->Fields().Categories().Preset(), 413);
    EXPECT_TRUE(Lists(*amounts, "@Ind: Prime"));
    EXPECT_TRUE(Lists(*amounts, "@D\xE9"
                                "d: Retenue"));
    EXPECT_FALSE(Lists(*amounts, "@D\xE9term: Prime"));
    EXPECT_EQ(amounts->SelectedFieldId(), amount);
    ASSERT_GE(amounts->Fields().List().GetCurrentItem(), 0);
    EXPECT_EQ(amounts->Fields().List().GetItemString(amounts->Fields().List().GetCurrentItem(), 3), "Prime");

    // 507: data, allowances and deductions with their determinants, no preset.
    auto texts = Open(507);
    EXPECT_EQ(texts->Fields().Categories().Preset(), 0);
    EXPECT_TRUE(Lists(*texts, "@D\xE9term: Prime"));
    EXPECT_EQ(texts->SelectedFieldId(), 0u);
}

TEST_F(CChoixRubriqueStateTest, UpAndDownInTheFilterPickTheLastAndFirstRow)
{
    auto state = Open(514);
    state->Fields().SetFilterText("\xE9");  // folded: "E" finds "Prime" and "Retenue"
    EXPECT_EQ(state->Fields().Filter(), "E");
    CMyListState& list = state->Fields().List();
    ASSERT_GE(list.GetCount(), 2);
    state->OnFilterKey(true);
    EXPECT_EQ(list.GetCurrentItem(), list.GetCount() - 1);
    EXPECT_EQ(state->SelectedFieldId(), uint32_t(list.GetItemValue(list.GetCount() - 1)) & 0xFFFFF);
    state->OnFilterKey(false);
    EXPECT_EQ(list.GetCurrentItem(), 0);
    EXPECT_EQ(state->SelectedFieldId(), uint32_t(list.GetItemValue(0)) & 0xFFFFF);

    // A filter that lists nothing: the keys do nothing, nothing is chosen.
    state->Fields().SetFilterText("ZZZ");
    state->OnFilterKey(true);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(state->SelectedFieldId(), 0u);
}

TEST_F(CChoixRubriqueStateTest, ChooseHandsBackTheFieldOnlyOnOk)
{
    rub::FieldId field = rub::MakeFieldId(101, rub::kValeur);
    Ui().ExpectDialog(S::kTemplate, platform::kCancel, [](platform::DialogState& s) {
        auto& state = dynamic_cast<S&>(s);
        EXPECT_EQ(state.m_objectKind, 514);
        state.Open();
        state.Fields().SetFilterText("prime");
        state.OnFilterKey(false);
    });
    EXPECT_FALSE(S::Choose(doc->GetTable(), 514, field));
    EXPECT_EQ(field, rub::MakeFieldId(101, rub::kValeur));

    Ui().ExpectDialog(S::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<S&>(s);
        state.Open();
        state.Fields().SetFilterText("prime");
        state.OnFilterKey(false);
    });
    EXPECT_TRUE(S::Choose(doc->GetTable(), 514, field));
    EXPECT_EQ(field, rub::MakeFieldId(100, rub::kValeur));
}

}  // namespace
