#include "duzazore/exchange/CExportModelState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/document/CExportModel.h"
#include "duzazore/document/tests/NewDocumentTest.h"
#include "duzazore/exchange/CExportModelChoiceState.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestRoot;
using norvale::testing::TestUi;
using Selection = CExportModelState::Selection;

class ExportModelEditorTest : public NewDocumentTest {
protected:
    void SetUp() override
    {
        NewDocumentTest::SetUp();
        doc->SetAccess(1, 1, true);
        model.GetName().SetText("Salaires");
    }

    // The editor open on the model; the field list shows Nom first.
    CExportModelState& Open()
    {
        editor = std::make_unique<CExportModelState>(*doc, model);
        editor->Open();
        return *editor;
    }
    // The kinds of the copy's elements in order.
    std::vector<int32_t> Kinds() const
    {
        std::vector<int32_t> kinds;
        for (int i = 0; i < editor->Copy().GetCount(); ++i)
            kinds.push_back(editor->Copy().GetElement(i)->GetKind());
        return kinds;
    }
    // Takes the field of the list row over after the selected element.
    void Put(int row)
    {
        editor->Fields().SelectItem(row);
        editor->Fields().OnItemChanged(row, 0);
        editor->OnPut();
    }

    CExportModel model;
    std::unique_ptr<CExportModelState> editor;
};

constexpr int32_t kStart3 = CExportElement::kBlockEachEmployee;
constexpr int32_t kOnce = CExportElement::kBlockOnce;
constexpr int32_t kEnd = CExportElement::kBlockEnd;
constexpr int32_t kField = CExportElement::kField;

TEST_F(ExportModelEditorTest, EmptyModelStartsWithABlockPerEmployee)
{
    CExportModelState& e = Open();
    EXPECT_EQ(Kinds(), (std::vector<int32_t>{kStart3, kEnd}));
    EXPECT_EQ(e.Selected(), 0);
    EXPECT_EQ(e.GetSelection(), Selection::kBlock);
    EXPECT_EQ(e.ElementName(), "BLOC 1");
    EXPECT_EQ(e.EndSeparator(), "\\n");
    EXPECT_EQ(e.Caption(), "Mod\xE8le d'exportation: Salaires");
    EXPECT_EQ(e.Elements().GetItemString(0, 2), "d\xE9"
                                                "but >");
    EXPECT_EQ(e.Elements().GetItemString(1, 2), "fin >");
    ASSERT_GT(e.Fields().GetCount(), 1);
    EXPECT_FALSE(e.PutEnabled());
    e.SelectEndField(true);  // Up in the search text
    EXPECT_EQ(e.Fields().GetCurrentItem(), e.Fields().GetCount() - 1);
    EXPECT_TRUE(e.PutEnabled());
}

TEST_F(ExportModelEditorTest, RemovingABlockStartRemovesItsEndAndKeepsTheFields)
{
    CExportModelState& e = Open();
    ASSERT_GT(e.Fields().GetCount(), 1);
    Put(0);
    Put(1);
    EXPECT_EQ(Kinds(), (std::vector<int32_t>{kStart3, kField, kField, kEnd}));
    EXPECT_EQ(e.Copy().GetElement(1)->GetEndSeparator(), "\\t");
    e.Select(0);
    e.OnRemove();
    EXPECT_EQ(Kinds(), (std::vector<int32_t>{kField, kField}));
}

TEST_F(ExportModelEditorTest, NoThirdBlockInsideTwo)
{
    CExportModelState& e = Open();
    EXPECT_TRUE(e.AddBlockEnabled());
    e.OnAddBlock();  // inside the first, selected
    EXPECT_EQ(Kinds(), (std::vector<int32_t>{kStart3, kOnce, kEnd, kEnd}));
    EXPECT_EQ(e.Selected(), 1);
    EXPECT_EQ(e.ElementName(), "BLOC 2");
    EXPECT_FALSE(e.AddBlockEnabled());
    e.Select(2);  // after the inner end
    EXPECT_TRUE(e.AddBlockEnabled());
}

// Up, a block end jumps before the start of the block ending just above it;
// down, after the end of the block starting just below it.
TEST_F(ExportModelEditorTest, BlockEndJumpsAWholeNeighbouringBlock)
{
    CExportModelState& e = Open();
    e.OnAddBlock();  // S1 S2 E2 E1
    e.Select(3);
    e.OnUp();  // S1 E1 S2 E2
    EXPECT_EQ(Kinds(), (std::vector<int32_t>{kStart3, kEnd, kOnce, kEnd}));
    EXPECT_EQ(e.Selected(), 1);
    EXPECT_EQ(e.Copy().GetElement(1)->GetReference(), e.Copy().GetElement(0)->GetReference());
    e.OnDown();  // back: S1 S2 E2 E1
    EXPECT_EQ(Kinds(), (std::vector<int32_t>{kStart3, kOnce, kEnd, kEnd}));
    EXPECT_EQ(e.Selected(), 3);
    // A block start passes no block element.
    e.Select(1);
    e.OnUp();
    e.OnDown();
    EXPECT_EQ(e.Selected(), 1);
    EXPECT_EQ(Kinds(), (std::vector<int32_t>{kStart3, kOnce, kEnd, kEnd}));
    // A field moves one place, into and out of blocks.
    e.Select(2);
    Put(0);
    EXPECT_EQ(e.Selected(), 3);
    e.OnDown();
    EXPECT_EQ(Kinds(), (std::vector<int32_t>{kStart3, kOnce, kEnd, kEnd, kField}));
}

TEST_F(ExportModelEditorTest, EmployeeBlocksEndTheirLineOutsideFixedFields)
{
    CExportModelState& e = Open();
    e.OnAddBlock();
    e.SetEndSeparator("");
    e.SetBlockKind(CExportElement::kBlockEachEmployeeAndTotal);
    EXPECT_EQ(e.EndSeparator(), "\\n");
    e.SetEndSeparator("");
    e.SetFormat(CExportModel::kFormatFixed);
    e.SetBlockKind(CExportElement::kBlockEachEmployee);
    EXPECT_EQ(e.BlockKind(), CExportElement::kBlockEachEmployee);
    EXPECT_EQ(e.EndSeparator(), "");
}

TEST_F(ExportModelEditorTest, FormatShowsAndHidesTheControls)
{
    CExportModelState& e = Open();
    Put(0);
    EXPECT_EQ(e.GetSelection(), Selection::kField);
    EXPECT_EQ(e.PropertiesTitle(), "Rubrique ");
    EXPECT_TRUE(e.HeadingControlsShown());
    EXPECT_FALSE(e.FixedControlsShown());
    EXPECT_TRUE(e.EndSeparatorShown());
    EXPECT_FALSE(e.CalculationButtonShown());
    e.SetFormat(CExportModel::kFormatFixed);
    EXPECT_FALSE(e.HeadingControlsShown());
    EXPECT_TRUE(e.FixedControlsShown());
    e.SetFormat(CExportModel::kFormatColumns);
    EXPECT_FALSE(e.EndSeparatorShown());
    e.Select(0);
    EXPECT_TRUE(e.EndSeparatorShown());
    EXPECT_TRUE(e.BlockControlsShown());
    EXPECT_TRUE(e.CalculationButtonShown());
    EXPECT_FALSE(e.FixedControlsShown());
}

TEST_F(ExportModelEditorTest, SeparatorChangeTouchesOnlyTabEnds)
{
    CExportModelState& e = Open();
    Put(0);
    Put(1);
    e.SetEndSeparator("|");
    e.SetSeparatorIndex(2);  // ","
    EXPECT_EQ(e.Copy().GetElement(1)->GetEndSeparator(), ",");
    EXPECT_EQ(e.Copy().GetElement(2)->GetEndSeparator(), "|");
    EXPECT_EQ(e.Copy().GetElement(3)->GetEndSeparator(), "\\n");
    e.Select(1);
    EXPECT_EQ(e.EndSeparator(), ",");

    e.SetName("Salaires CSV");
    e.m_names = true;
    e.OnOK();
    EXPECT_EQ(model.GetName().GetText(), "Salaires CSV");
    EXPECT_EQ(model.GetSeparator(), ',');
    EXPECT_EQ(model.GetNamesMode(), CExportModel::kNames);
    ASSERT_EQ(model.GetCount(), 4);
    EXPECT_EQ(model.GetElement(2)->GetEndSeparator(), "|");
    EXPECT_TRUE(model.HasEmployeeBlocks());
    EXPECT_NE(doc->IsModified(), 0);
}

// A payroll file holding three models: the user takes the second, which
// comes in under the name being edited.
TEST_F(ExportModelEditorTest, ImportFromAPayrollFileKeepsTheEditedName)
{
    for (const char* name : {"Un", "Deux", "Trois"}) {
        auto listed = std::make_unique<CExportModel>(name);
        listed->InsertElement(0, "ABCDEFGH1", kField);
        listed->SetFormat(std::string(name) == "Deux" ? CExportModel::kFormatColumns
                                                      : CExportModel::kFormatLines);
        doc->GetExportModels().AddModel(std::move(listed), false);
    }
    const std::string path = TestRoot() + "/paie.sal6";
    CChunkArchive::SetProgramVersion(7, 1, 41);
    ASSERT_TRUE(doc->SaveFile(path));

    CExportModelState& e = Open();
    e.SetName("Mon export");
    TestUi().ExpectFileChoice(path).ExpectDialog(
        CExportModelChoiceState::kTemplate, platform::kOk, [](platform::DialogState& s) {
            auto& choice = static_cast<CExportModelChoiceState&>(s);
            EXPECT_EQ(choice.m_names, (std::vector<std::string>{"Un", "Deux", "Trois"}));
            choice.m_selected = 1;
        });
    e.OnImportModel();
    EXPECT_EQ(e.Name(), "Mon export");
    EXPECT_EQ(e.Format(), CExportModel::kFormatColumns);
    EXPECT_EQ(Kinds(), (std::vector<int32_t>{kField}));
    EXPECT_EQ(e.Elements().GetItemString(0, 3), "<< rubrique inconnue >>");
    e.OnOK();
    EXPECT_EQ(model.GetName().GetText(), "Mon export");
    EXPECT_EQ(model.GetFormat(), CExportModel::kFormatColumns);
}

}  // namespace
