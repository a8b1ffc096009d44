// The designer's rules with a recording host: modes, undo and redo, tools,
// the clipboard between documents, the field choice and the images.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "duzazore/app/CPresDesigner.h"
#include "duzazore/app/CPresDesignerHost.h"
#include "duzazore/app/PresWindowRules.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/shell/CCmdUI.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/layout/CAspectRectangleState.h"
#include "duzazore/layout/CFormatRubriqueState.h"
#include "duzazore/layout/CPresTypeState.h"
#include "platform/Cp1252.h"
#include "platform/ScriptedUi.h"
#include "testsupport/TestRoot.h"

namespace {

class RecordingHost : public CPresDesignerHost {
public:
    void SetDrawMode(bool on) override { drawMode = on; }
    void SetListPane(int width) override { listPane = width; }
    void ShowRulers(bool on) override { rulers = on; }
    void SetTitle(const std::string& text) override { title = text; }
    void Invalidate() override { ++invalidated; }
    void Repaint(const std::vector<LayoutRect>& areas) override { repainted += int(areas.size()); }
    void SlotEmptied() override { ++emptied; }
    void SendDeleteKey() override { ++deleteKeys; }
    void ShowObjectPalette(bool on) override { objectPalette = on; }
    void ShowAlignPalette(bool on) override { alignPalette = on; }
    void ShowMainToolBar(bool on) override { mainToolBar = on; }
    void ShowDesignBar(bool on) override { designBar = on; }
    void SelectPaletteTool(int tool) override { paletteTool = tool; }
    void SetDesignBarMode(int kind, rub::FieldId field) override
    {
        barKind = kind;
        barField = field;
    }
    void SelectDesignField(rub::FieldId field) override { barField = field; }
    rub::FieldId GetDesignField() const override { return designField; }
    std::string GetDesignText() const override { return designText; }
    void SetDesignText(const std::string& text) override { designText = text; }
    void SetStatusText(const std::string& text) override { status = text; }
    void SetStatusInfo(const std::string& text) override { info = text; }
    void SelectPresentation(int slot) override { comboSlot = slot; }
    bool EditCalculation(std::string& tokens) override
    {
        ++calcEdits;
        tokens = calcAnswer;
        return !calcAnswer.empty();
    }
    bool ChoosePresentation() override { return false; }
    std::optional<rub::FieldId> ChooseRubrique(int, rub::FieldId) override { return chosenField; }

    bool drawMode = false, rulers = false, objectPalette = false, alignPalette = false, mainToolBar = true,
         designBar = false;
    int listPane = -1, invalidated = 0, repainted = 0, emptied = 0, deleteKeys = 0, paletteTool = 0,
        barKind = 0, comboSlot = -1, calcEdits = 0;
    rub::FieldId barField = 0, designField = 0;
    std::optional<rub::FieldId> chosenField;
    std::string title, designText, status, info, calcAnswer;
};

class CPresDesignerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLangState::Instance().Reset();
        LangInitModules();
        ASSERT_EQ(LangString(42083), platform::Utf8ToCp1252("Déplacement")) << "French table not found";
        MakeDocument(m_doc);
        m_designer = std::make_unique<CPresDesigner>(m_doc, m_host, m_clipboard);
        m_designer->ShowSlot(0);
    }
    void TearDown() override
    {
        m_designer.reset();
        EXPECT_TRUE(m_ui.Verify());
        CLangState::Instance().Reset();
    }

    // A document with one employee and a slip of one money cell in slot 0.
    static void MakeDocument(CDuzazoreDoc& doc)
    {
        docbuild::AddSpecialItems(doc);
        docbuild::AddEmployee(doc, 1, "Muller", "Anne");
        auto list = std::make_unique<CGraList>();
        list->SetKindAndPeriod(CGraList::kEachEmployee, CGraList::kMonth);
        list->SetGrid(false, 11, 11);
        CGraObject* cell = list->AddObject(std::make_unique<CGraObject>());
        cell->SetKind(CGraObject::kMoney);
        cell->SetPoints({100, 100}, {200, 140});
        doc.SetPresentation(0, std::move(list));
    }

    CGraList& Pres() { return *m_designer->GetPresentation(); }
    CGraObject& Cell() { return *Pres().GetObjectList().front(); }

    void Click(LayoutPoint p, int keys = 0)
    {
        if (m_designer->OnLButtonDown(p, keys))
            m_designer->OnLButtonUp(p);
    }
    void Drag(LayoutPoint from, LayoutPoint to)
    {
        ASSERT_TRUE(m_designer->OnLButtonDown(from, 0));
        m_designer->OnMouseMove(to, 0, true);
        m_designer->OnLButtonUp(to);
    }
    bool Run(int id)
    {
        CCmdUI ui(id);
        m_designer->OnUpdateCommand(ui);
        if (!ui.Enabled())
            return false;
        m_designer->OnCommand(id);
        return true;
    }
    CCmdUI Update(int id)
    {
        CCmdUI ui(id);
        m_designer->OnUpdateCommand(ui);
        return ui;
    }

    platform::ScriptedUi m_ui{[](const std::string& what) { ADD_FAILURE() << what; }};
    platform::UiScope m_scope{m_ui};
    std::unique_ptr<CGraList> m_clipboard;
    CDuzazoreDoc m_doc;
    RecordingHost m_host;
    std::unique_ptr<CPresDesigner> m_designer;
};

TEST_F(CPresDesignerTest, DrawingModeShowsTheDesignerBarsAndFinishingAsksAMissingKind)
{
    EXPECT_FALSE(Run(57643)) << "no undo in data mode";
    ASSERT_TRUE(Run(32777));
    EXPECT_TRUE(m_host.drawMode && m_host.rulers && m_host.objectPalette && m_host.designBar);
    EXPECT_FALSE(m_host.mainToolBar);
    EXPECT_EQ(m_host.listPane, 0);
    EXPECT_EQ(Update(32777).Check(), 1);
    ASSERT_NE(m_designer->GetStartCopy(), nullptr);

    Pres().SetKindAndPeriod(CGraList::kUndefined, CGraList::kMonth);
    m_ui.ExpectDialog(CPresTypeState::kTemplate, platform::kOk);
    m_doc.SetModifiedFlag(0);
    ASSERT_TRUE(Run(802));
    EXPECT_FALSE(m_designer->IsDrawMode());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_host.mainToolBar);
    EXPECT_FALSE(m_host.rulers || m_host.designBar || m_host.objectPalette);
    EXPECT_EQ(m_designer->GetStartCopy(), nullptr);

    // A model presentation is not drawn.
    Pres().SetModel(true);
    EXPECT_FALSE(Update(32777).Enabled());
}

TEST_F(CPresDesignerTest, TenUndosRedoAfterANewActionAndCancelRestoresTheStart)
{
    Run(32777);
    m_designer->SelectTool(CGraObject::kRect);
    for (int i = 0; i < 11; ++i)
        Drag({300, 300 + 20 * i}, {400, 310 + 20 * i});
    ASSERT_EQ(Pres().GetObjectList().size(), 12u);
    EXPECT_EQ(m_designer->UndoCount(), 10u);
    while (Run(57643)) { }
    EXPECT_EQ(Pres().GetObjectList().size(), 2u) << "only the last ten are undone";
    EXPECT_EQ(m_designer->RedoCount(), 10u);

    // Redo after a new action gives the copy taken before the undo.
    Run(57644);
    EXPECT_EQ(m_designer->GetTool(), CPresDesigner::kSelectTool) << "undo and redo return to selecting";
    m_designer->SelectTool(CGraObject::kRect);
    Drag({300, 600}, {400, 610});
    EXPECT_EQ(Pres().GetObjectList().size(), 4u);
    Run(57644);
    EXPECT_EQ(Pres().GetObjectList().size(), 4u);
    const auto at = [this](int32_t y) {
        const auto& objects = Pres().GetObjectList();
        return std::any_of(objects.begin(), objects.end(),
                           [y](const auto& o) { return o->GetPoint1().y == y; });
    };
    EXPECT_TRUE(at(340)) << "the redone creation";
    EXPECT_FALSE(at(600)) << "the new one is dropped";

    ASSERT_TRUE(Run(803));
    EXPECT_FALSE(m_designer->IsDrawMode());
    EXPECT_EQ(Pres().GetObjectList().size(), 1u);
    EXPECT_EQ(m_designer->UndoCount() + m_designer->RedoCount(), 0u);
}

TEST_F(CPresDesignerTest, AMoveIsUndoneByNameAndAClickLeavesTheStack)
{
    Run(32777);
    Click({150, 120});
    EXPECT_EQ(m_designer->UndoCount(), 0u) << "selecting moved nothing";
    EXPECT_TRUE(Cell().IsSelected());
    EXPECT_EQ(m_host.barKind, CGraObject::kMoney);
    EXPECT_TRUE(m_host.alignPalette);

    m_doc.SetModifiedFlag(0);
    Drag({150, 120}, {190, 120});
    EXPECT_EQ(Cell().GetPoint1().x, 140);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(Update(57643).Text(), platform::Utf8ToCp1252("Annuler Déplacement \tCtrl+Z"));
    EXPECT_GT(m_host.repainted, 0);

    Run(57643);
    EXPECT_EQ(Cell().GetPoint1().x, 100);
    EXPECT_EQ(Update(57644).Text(), platform::Utf8ToCp1252("Refaire Déplacement \tCtrl+A"));
    Run(57644);
    EXPECT_EQ(Cell().GetPoint1().x, 140);
}

TEST_F(CPresDesignerTest, ToolsColoursAndWhatANewObjectTakes)
{
    Run(32777);
    m_designer->SelectTool(CGraObject::kText);
    EXPECT_EQ(m_designer->GetStyle().color, 0x000000u);
    m_host.designText = "Bonne année";
    Drag({100, 300}, {300, 340});
    EXPECT_EQ(m_designer->GetTool(), CPresDesigner::kSelectTool) << "a text returns to the selection tool";
    CGraObject* text = Pres().GetSingleSelected();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetKind(), CGraObject::kText);
    EXPECT_EQ(text->GetText(), "Bonne année");

    m_designer->SelectTool(CGraObject::kRect);
    EXPECT_EQ(m_designer->GetStyle().color, 0xFFFFFFu) << "a rectangle is filled white";
    Drag({100, 400}, {300, 440});
    Drag({100, 500}, {300, 540});
    EXPECT_EQ(m_designer->GetTool(), CGraObject::kRect) << "rectangles are drawn in a row";
    EXPECT_EQ(Pres().GetObjectList().size(), 4u);
    m_designer->SelectTool(CGraObject::kLine);
    EXPECT_EQ(m_designer->GetStyle().color, 0x000000u);

    // A field tool without a field draws nothing; with one the cell takes it.
    m_designer->SelectTool(CGraObject::kMoney);
    m_host.designField = CPresDesigner::kNoField;
    const size_t before = Pres().GetObjectList().size();
    EXPECT_FALSE(m_designer->OnLButtonDown({100, 600}, 0));
    EXPECT_EQ(m_designer->UndoCount(), 3u);
    m_host.designField = docbuild::Value(1);
    Drag({100, 600}, {300, 640});
    ASSERT_EQ(Pres().GetObjectList().size(), before + 1);
    EXPECT_EQ(m_designer->GetTool(), CGraObject::kMoney);

    // A calculation opens its editor at once.
    m_designer->SelectTool(CGraObject::kCalc);
    m_host.calcAnswer = std::string("\x02\x5C", 2);
    Drag({100, 700}, {300, 740});
    EXPECT_EQ(m_host.calcEdits, 1);
    EXPECT_EQ(Pres().GetSingleSelected()->GetText(), m_host.calcAnswer);
}

TEST_F(CPresDesignerTest, TheAspectOpensOnTheSelectionsOwnOrTheCurrentOneAndIsUndone)
{
    Run(32777);
    CGraObject* other = Pres().AddObject(std::make_unique<CGraObject>());
    other->SetKind(CGraObject::kMoney);
    other->SetPoints({100, 200}, {200, 240});
    other->GetAspect().radius = 5;
    Cell().GetAspect().radius = 12;

    // Two different aspects: the dialog shows the one new objects take.
    Click({150, 120});
    Click({150, 220}, CGraList::kShiftKey);
    ASSERT_EQ(Pres().GetSelectionCount(), 2);
    m_doc.SetModifiedFlag(0);
    m_ui.ExpectDialog(CAspectRectangleState::kTemplate, platform::kCancel, [](platform::DialogState& s) {
        EXPECT_EQ(dynamic_cast<CAspectRectangleState&>(s).Radius(), 0);
    });
    ASSERT_TRUE(Run(617));
    EXPECT_EQ(m_designer->UndoCount(), 0u) << "cancelled: nothing changes";
    EXPECT_FALSE(m_doc.IsModified());

    Click({150, 120});
    m_ui.ExpectDialog(CAspectRectangleState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CAspectRectangleState&>(s);
        EXPECT_EQ(state.Radius(), 12);
        state.SetRadiusText("20");
    });
    Run(617);
    EXPECT_EQ(Cell().GetAspect().radius, 20);
    EXPECT_EQ(Pres().GetObjectList()[1]->GetAspect().radius, 5) << "only the selection";
    EXPECT_EQ(m_designer->GetStyle().aspect.radius, 20) << "the current aspect";
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_designer->GetUndoActionId(), 617);
    Run(57643);
    EXPECT_EQ(Cell().GetAspect().radius, 12);
}

TEST_F(CPresDesignerTest, TheNumberFormatGoesToTheSelectionAndToNewCells)
{
    // Outside drawing only the current format changes.
    m_ui.ExpectDialog(CFormatRubriqueState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        dynamic_cast<CFormatRubriqueState&>(s).decimals = {0, 4};
    });
    ASSERT_TRUE(Run(622));
    EXPECT_EQ(m_designer->GetStyle().numberFormat.maxDecimals, 4);
    EXPECT_EQ(Cell().GetNumberFormat().maxDecimals, 2);
    EXPECT_FALSE(m_doc.IsModified());

    Run(32777);
    Click({150, 120});
    m_ui.ExpectDialog(CFormatRubriqueState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CFormatRubriqueState&>(s);
        EXPECT_EQ(state.decimals[1], 2) << "the cell's own format";
        state.decimals = {1, 3};
    });
    Run(622);
    EXPECT_EQ(Cell().GetNumberFormat().minDecimals, 1);
    EXPECT_EQ(Cell().GetNumberFormat().maxDecimals, 3);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_designer->GetUndoActionId(), 622);

    m_host.designField = docbuild::Value(1);
    m_designer->SelectTool(CGraObject::kMoney);
    Drag({100, 300}, {300, 340});
    ASSERT_EQ(Pres().GetObjectList().size(), 2u);
    EXPECT_EQ(Pres().GetObjectList()[1]->GetNumberFormat().maxDecimals, 3) << "a new cell takes it";
}

TEST_F(CPresDesignerTest, AChosenColourPressesTheChoosersButtonAndACancelKeepsItsUndoCopy)
{
    Run(32777);
    Click({150, 120});
    EXPECT_EQ(Update(612).Check(), 0);
    m_ui.ExpectColorChoice(0x0000FFu);
    ASSERT_TRUE(Run(612));
    EXPECT_EQ(Cell().GetColor(), 0x0000FFu);
    EXPECT_EQ(Update(612).Check(), 1);
    EXPECT_EQ(Update(608).Check(), 0);
    EXPECT_TRUE(m_doc.IsModified());

    m_doc.SetModifiedFlag(0);
    m_ui.ExpectColorChoice(std::nullopt);
    Run(612);
    EXPECT_EQ(m_ui.ColorChoices().back(), 0x0000FFu) << "opened on the current colour";
    EXPECT_EQ(Cell().GetColor(), 0x0000FFu);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_designer->UndoCount(), 2u);
    Run(57643);
    Run(57643);
    EXPECT_EQ(Cell().GetColor(), 0x000000u);
}

TEST_F(CPresDesignerTest, TheFieldChooserSetsTheToolButAConditionalLineStays)
{
    docbuild::AddItem(m_doc, 40, rub::kBase, 0, "Salaire")->SetIdent("SALAIREB");
    Run(32777);
    m_host.designField = CPresDesigner::kOtherField;
    m_host.chosenField = docbuild::Value(40);

    m_designer->SelectTool(CGraObject::kNumber);
    m_designer->OnFieldChoice();
    EXPECT_EQ(m_designer->GetTool(), CGraObject::kMoney);
    EXPECT_EQ(m_designer->GetFieldRef(), docbuild::Value(40));

    m_designer->SelectTool(CGraObject::kCondLine);
    m_designer->OnFieldChoice();
    EXPECT_EQ(m_designer->GetTool(), CGraObject::kCondLine);
    EXPECT_EQ(m_host.barKind, CGraObject::kCondLine);

    // A field for the selected cell is an undoable change.
    m_designer->SelectTool(CPresDesigner::kSelectTool);
    Click({150, 120});
    m_designer->OnFieldChoice();
    EXPECT_EQ(Cell().GetFieldId(), docbuild::Value(40));
    EXPECT_EQ(m_designer->GetUndoActionId(), CPresDesigner::kActionField);

    // Cancelled: nothing changes.
    m_host.chosenField.reset();
    m_designer->OnFieldChoice();
    EXPECT_EQ(m_designer->UndoCount(), 1u);
}

TEST_F(CPresDesignerTest, AnImageBesideTheDocumentIsNamedAloneAndASubfolderKeepsItsPath)
{
    const std::filesystem::path folder = norvale::testing::TestRoot() + "/Paie";
    std::filesystem::create_directories(folder / "images");
    m_doc.SetPathName((folder / "paie.sal").string());
    Run(32777);
    m_designer->SelectTool(CGraObject::kImage);
    Drag({100, 300}, {200, 400});
    ASSERT_NE(Pres().GetSingleSelected(), nullptr);

    m_ui.ExpectFileChoice((folder / "logo.bmp").string());
    Run(618);
    EXPECT_EQ(Pres().GetSingleSelected()->GetText(), "logo.bmp");
    m_ui.ExpectFileChoice((folder / "images" / "logo.bmp").string());
    Run(618);
    EXPECT_EQ(Pres().GetSingleSelected()->GetText(), (folder / "images" / "logo.bmp").string());
    EXPECT_EQ(m_ui.FileChoices().back().initialFile, "logo.bmp");
}

TEST_F(CPresDesignerTest, StatusCoordinatesInMillimetresOrUnits)
{
    Run(32777);
    m_doc.SetGridCoordMode(1);
    m_designer->OnMouseMove({41, 80}, 0, false);
    EXPECT_EQ(m_host.info, "(10.25;20.00)");
    m_doc.SetGridCoordMode(0);
    m_designer->OnMouseMove({41, 80}, 0, false);
    EXPECT_EQ(m_host.info, "(41;80)");
    EXPECT_EQ(m_designer->OnMouseMove({150, 120}, 0, false), 0);
    Click({150, 120});
    EXPECT_EQ(m_designer->OnMouseMove({150, 120}, 0, false), 1);
    EXPECT_EQ(m_host.info, "o=100;100 d=100;40");
}

TEST_F(CPresDesignerTest, SelectionNoticesOfThisDocumentOnly)
{
    m_doc.SelectEmployeePeriod(0, 3);
    const int invalidated = m_host.invalidated;
    m_doc.SelectEmployeePeriod(0, 3);
    EXPECT_EQ(m_host.invalidated, invalidated) << "the view shows them already";

    CDuzazoreDoc other;
    MakeDocument(other);
    other.SelectEmployeePeriod(0, 5);
    EXPECT_EQ(m_host.invalidated, invalidated);
    EXPECT_EQ(m_designer->GetPeriod(), 3);
}

TEST_F(CPresDesignerTest, ClipboardOutlivesItsDocumentAndUndoTellsTheOtherWindow)
{
    {
        CDuzazoreDoc source;
        MakeDocument(source);
        RecordingHost host;
        CPresDesigner designer(source, host, m_clipboard);
        designer.ShowSlot(0);
        designer.ToggleDrawMode();
        designer.OnLButtonDown({150, 120}, 0);
        designer.OnLButtonUp({150, 120});
        CCmdUI copy(57634);
        designer.OnUpdateCommand(copy);
        ASSERT_TRUE(copy.Enabled());
        designer.OnCommand(57634);
    }
    ASSERT_NE(m_clipboard, nullptr);

    RecordingHost secondHost;
    CPresDesigner second(m_doc, secondHost, m_clipboard);
    second.ShowSlot(0);
    Run(32777);
    ASSERT_TRUE(Run(57637));
    ASSERT_TRUE(Run(57637));
    ASSERT_EQ(Pres().GetObjectList().size(), 3u);
    EXPECT_EQ(Pres().GetObjectList()[2]->GetPoint1(), (LayoutPoint{120, 120}));
    EXPECT_EQ(Pres().GetObjectList()[2]->GetDocument(), &m_doc);

    Run(57643);
    EXPECT_EQ(second.GetPresentation(), m_doc.GetPresentation(0)) << "the other window took the new one";
    EXPECT_EQ(second.GetPresentation()->GetObjectList().size(), 2u);
}

TEST_F(CPresDesignerTest, AnEmptiedSlotEndsDrawing)
{
    Run(32777);
    Drag({150, 120}, {190, 120});
    m_doc.SwapPresentation(0, nullptr);
    EXPECT_EQ(m_host.emptied, 1);
    EXPECT_FALSE(m_designer->IsDrawMode());
    EXPECT_EQ(m_designer->UndoCount(), 0u);
    EXPECT_FALSE(Run(57643));
}

TEST(PresWindowRulesTest, RulerTicks)
{
    const std::vector<preswindow::RulerTick> ticks = preswindow::RulerTicks(20, 60, 37);
    ASSERT_GE(ticks.size(), 5u);
    EXPECT_EQ(ticks[0], (preswindow::RulerTick{0, 20, -1}));
    EXPECT_EQ(ticks[1], (preswindow::RulerTick{60, 20, -1}));
    EXPECT_EQ(ticks[2], (preswindow::RulerTick{3, 20, 1})) << "unit 40: a centimetre";
    EXPECT_EQ(ticks[3], (preswindow::RulerTick{7, 5, -1}));
    // Unit 60: 15 mm, a half centimetre.
    EXPECT_EQ(ticks[7], (preswindow::RulerTick{23, 10, -1}));
}

TEST(PresWindowRulesTest, MaximisedWindowCounter)
{
    int counter = 1;
    EXPECT_TRUE(preswindow::OpensMaximised(counter));
    EXPECT_TRUE(preswindow::OpensMaximised(counter));
    EXPECT_FALSE(preswindow::OpensMaximised(counter));
    EXPECT_EQ(counter, 3);
    counter = 0;
    EXPECT_FALSE(preswindow::OpensMaximised(counter));
    EXPECT_EQ(counter, 3);
}

}  // namespace
