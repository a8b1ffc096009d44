// The clerk's path through the presentation designer in the program: the
// model's slip duplicated from the presentation list, shown with her values,
// drawn (a cell moved, its format and aspect chosen in their dialogs, a text
// added in a colour of its own, a field added and undone), finished and
// saved by their keys, closed and reopened, then printed to a PDF read back with the
// PDF tools.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <cstdlib>

#include "duzazore/app/CPresDesigner.h"
#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CEmplView.h"
#include "duzazore/app/ui/CFieldToolBar.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/CPresFrame.h"
#include "duzazore/app/ui/CPresView.h"
#include "duzazore/app/ui/CRulerBar.h"
#include "duzazore/document/CChoixImpressionState.h"
#include "duzazore/document/CChoixPresentationState.h"
#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/CPrintRunner.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/shell/HelpTopics.h"
#include "duzazore/shell/ui/CMyToolBar.h"
#include "duzazore/layout/CAspectRectangleState.h"
#include "duzazore/layout/CFormatRubriqueState.h"
#include "duzazore/layout/ui/CAspectRectangleDlg.h"
#include "duzazore/layout/ui/CFormatRubriqueDlg.h"
#include "platform/Cp1252.h"
#include "platform/SilentUi.h"
#include "platformui/HelpWindow.h"
#include "platformui/WindowHelp.h"
#include "testsupport/HelpAnchor.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

void Grab(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("SALAIRES_GRAB"))
        window.grab().save(QString("%1/%2.png").arg(folder).arg(name));
}

QString Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(10000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

template <class T> T* Control(QWidget& dialog, int id)
{
    return dialog.findChild<T*>(QString::number(id));
}

class DesignerClerkTest : public ModelSlipTest {
protected:
    void TearDown() override
    {
        platform::SetUi(&TestUi());
        ModelSlipTest::TearDown();
    }

    // The document's print presentation for the current employee, as the
    // PDF's text.
    QString PrintSlip(CDuzazoreDoc& document, const QString& pdf)
    {
        QWidget window;
        CPrintView view(document);
        auto* runner = new CPrintRunner(view, &window);
        runner->askPrinter = [&pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        TestUi().ExpectDialog(CChoixImpressionState::kTemplate, platform::kOk, [](platform::DialogState& s) {
            EXPECT_TRUE(dynamic_cast<CChoixImpressionState&>(s).Accept());
        });
        runner->Print(false);
        view.PrintDone();
        return Output("pdftotext", {"-layout", pdf, "-"});
    }

    // The program runs with a silent UI service; a step meets the answers
    // announced to the test's scripted one.
    void Step(const std::function<void()>& step)
    {
        platform::SetUi(&TestUi());
        step();
        platform::SetUi(&m_silent);
        EXPECT_TRUE(TestUi().Verify());
    }
    // A key pressed in the program's window, which the window system made
    // active again after a dialog.
    void Press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QApplication::setActiveWindow(&window);
        Step([&] { QTest::keyClick(&window, key, modifiers); });
    }

    // A field the bar's field list offers that the presentation shows nowhere.
    rub::FieldId UnusedListedField(const CDuzazoreDoc& document, QComboBox& fields,
                                   const CGraList& list) const
    {
        for (int i = 0; i < fields.count(); ++i) {
            const rub::FieldId field = fields.itemData(i).toInt();
            if (field <= 0 || document.GetRubriqueTable()->FindByNumber(field) == nullptr)
                continue;
            CGraObject probe;
            probe.SetDocument(const_cast<CDuzazoreDoc*>(&document));
            probe.SetKind(CGraObject::kMoney);
            probe.SetReferenceById(field);
            int fields = 0, lines = 0, calcs = 0;
            if (!probe.GetReference().empty() &&
                list.CountRubriqueUses(probe.GetReference(), fields, lines, calcs) == 0)
                return field;
        }
        return 0;
    }

    static CGraObject* FindByValue(const CGraList& list, const std::string& value)
    {
        for (const auto& object : list.GetObjectList())
            if (object->GetValueText() == value)
                return object.get();
        return nullptr;
    }
    static CGraObject* FindAt(const CGraList& list, const LayoutRect& rect)
    {
        for (const auto& object : list.GetObjectList())
            if (object->GetRect(false, false) == rect)
                return object.get();
        return nullptr;
    }

    // The program on the saved file, in the complete mode's menu where the
    // designer's entries are; Ctrl+L duplicates the model's "Fiche de
    // salaire" and shows the copy.
    void OpenSlipCopy(CDuzazoreApp& app, const std::string& saved, int model)
    {
        platform::SetUi(&m_silent);
        ASSERT_TRUE(app.InitInstance({saved}));
        CMainFrame& main = *app.MainFrame();
        CDuzazoreDoc& open = main.ActiveFrame()->GetDocument();
        open.SetCurrentEmployeePeriod(0, 0);
        open.SetCurrentPresentation(model);
        open.SetAccess(open.IsPasswordGiven(), 1, true);
        app.UpdateFrame();
        main.resize(1100, 800);
        main.show();
        QApplication::setActiveWindow(&main);
        TestUi().ExpectDialog(CChoixPresentationState::kTemplate, platform::kOk,
                              [](platform::DialogState& s) {
                                  auto& list = dynamic_cast<CChoixPresentationState&>(s);
                                  ASSERT_TRUE(list.ShowModels());
                                  EXPECT_EQ(list.Shown().name, "Fiche de salaire");
                                  ASSERT_TRUE(list.Duplicate(list.Shown()));
                                  list.Accept(list.Shown());
                              });
        Press(main, Qt::Key_L, Qt::ControlModifier);
    }
    // The document saved in folder, opened, and a copy of its pay slip
    // opened in the designer.
    void OpenSavedSlipCopy(CDuzazoreApp& app, const QTemporaryDir& folder)
    {
        const std::string saved = folder.filePath("paie.sal6").toStdString();
        ASSERT_TRUE(doc->SaveFile(saved));
        OpenSlipCopy(app, saved, PaySlipSlot());
    }

    // A rectangle dragged with the mouse on the designer's page, in layout
    // units from the page's top left corner.
    static void Drag(CPresView& view, LayoutPoint from, LayoutPoint to)
    {
        QWidget* page = view.viewport();
        const QPoint origin(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value());
        QTest::mousePress(page, Qt::LeftButton, {}, QPoint(from.x, from.y) - origin);
        QTest::mouseMove(page, QPoint((from.x + to.x) / 2, (from.y + to.y) / 2) - origin);
        QTest::mouseMove(page, QPoint(to.x, to.y) - origin);
        QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(to.x, to.y) - origin);
    }

    static QToolButton* PaletteButton(CMainFrame& main, int tool)
    {
        CMyToolBar* palette = main.ObjectPalette();
        for (int i = 0; i < palette->ButtonCount(); ++i)
            if (palette->Button(i)->objectName() == QString::number(tool))
                return palette->Button(i);
        return nullptr;
    }

    platform::SilentUi m_silent;
};

TEST_F(DesignerClerkTest, MovesACellAddsATextUndoesAFieldAndPrintsTheChange)
{
    QTemporaryDir folder;
    // Her slip as the model prints it: the copy starts as the model.
    const int model = PaySlipSlot();
    doc->SetCurrentPresentation(model);
    const QString before = PrintSlip(*doc, folder.filePath("before.pdf"));
    // Net: 6,000.00 - 318.00 - 66.00 = 5,616.00.
    ASSERT_TRUE(before.contains("5'616.00")) << before.toStdString();
    const std::string saved = folder.filePath("paie.sal6").toStdString();
    ASSERT_TRUE(doc->SaveFile(saved));

    CDuzazoreApp app;
    OpenSlipCopy(app, saved, model);
    CMainFrame& main = *app.MainFrame();
    CDuzazoreDoc& open = main.ActiveFrame()->GetDocument();
    CPresFrame* frame = main.ActivePresFrame();
    ASSERT_NE(frame, nullptr);
    CPresDesigner& designer = frame->Designer();
    const int slot = designer.GetSlot();
    EXPECT_NE(slot, model);
    CGraList* pres = designer.GetPresentation();
    ASSERT_NE(pres, nullptr);
    EXPECT_FALSE(pres->IsModel());
    ASSERT_NE(FindByValue(*pres, "6'000.00"), nullptr) << "data mode shows her values";
    Grab(main, "designer-data");

    // 32777: the palette, the designer bar and the rulers shown, the list
    // pane and the main toolbar gone.
    CGraObject* net = FindByValue(*pres, "5'616.00");
    ASSERT_NE(net, nullptr);
    const LayoutRect netBefore = net->GetRect(false, false);
    Step([&] { ASSERT_TRUE(main.Execute(32777)); });
    ASSERT_TRUE(designer.IsDrawMode());
    EXPECT_TRUE(main.ObjectPalette()->isVisible());
    EXPECT_TRUE(main.DesignBar()->isVisible());
    EXPECT_TRUE(frame->HorizontalRuler()->isVisible() && frame->VerticalRuler()->isVisible());
    EXPECT_EQ(frame->GetEmplView()->width(), 0);
    EXPECT_FALSE(main.findChild<QToolBar*>("MainToolBar")->isVisible());

    // The net's cell dragged 40 units right moves 44, the grid being 11.
    ASSERT_TRUE(pres->IsGridOn());
    ASSERT_EQ(pres->GetGridX(), 11);
    const LayoutPoint grab{(netBefore.left + netBefore.right) / 2, (netBefore.top + netBefore.bottom) / 2};
    ASSERT_TRUE(designer.OnLButtonDown(grab, 0));
    designer.OnMouseMove({grab.x + 40, grab.y}, 0, true);
    designer.OnLButtonUp({grab.x + 40, grab.y});
    const LayoutRect netMoved{netBefore.left + 44, netBefore.top, netBefore.right + 44, netBefore.bottom};
    EXPECT_EQ(net->GetRect(false, false), netMoved);
    EXPECT_TRUE(net->IsSelected());
    frame->GetPresView()->verticalScrollBar()->setValue(netBefore.top - 300);
    Grab(main, "designer-drawing");

    // Its number format without decimals, then undone.
    TestUi().ExpectDialog(CFormatRubriqueState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        CFormatRubriqueDlg dialog(dynamic_cast<CFormatRubriqueState&>(s));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QLineEdit* most = Control<QLineEdit>(dialog, CFormatRubriqueState::kMaxDecimals);
        ASSERT_NE(most, nullptr);
        EXPECT_FALSE(most->isEnabled()) << "the document's format until a format of its own is ticked";
        Control<QCheckBox>(dialog, CFormatRubriqueState::kSpecialNumber)->click();
        ASSERT_TRUE(most->isEnabled());
        for (int id : {CFormatRubriqueState::kMinDecimals, CFormatRubriqueState::kMaxDecimals})
            Control<QLineEdit>(dialog, id)->setText("0");
        Grab(dialog, "designer-164");
        QTest::mouseClick(Control<QPushButton>(dialog, platform::kOk), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    Step([&] { ASSERT_TRUE(main.Execute(622)); });
    EXPECT_EQ(net->GetNumberFormat().maxDecimals, 0);
    EXPECT_EQ(main.Action(57643)->text().trimmed(), "Annuler Format du nombre");
    Press(main, Qt::Key_Z, Qt::ControlModifier);
    pres = designer.GetPresentation();
    net = FindAt(*pres, netMoved);
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->GetNumberFormat().maxDecimals, 2);

    // Its aspect: every border 0.5 mm with rounded corners of 8 units, kept.
    pres->SelectSingle(net);
    TestUi().ExpectDialog(CAspectRectangleState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        CAspectRectangleDlg dialog(dynamic_cast<CAspectRectangleState&>(s));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QLineEdit* radius = Control<QLineEdit>(dialog, CAspectRectangleState::kRadius);
        ASSERT_NE(radius, nullptr);
        radius->selectAll();
        QTest::keyClicks(radius, "8");
        EXPECT_TRUE(Control<QCheckBox>(dialog, CAspectRectangleState::kAllSame)->isChecked());
        QComboBox* left = Control<QComboBox>(dialog, CAspectRectangleState::kFirstBorder);
        left->setCurrentIndex(3);
        emit left->activated(3);
        EXPECT_EQ(Control<QComboBox>(dialog, CAspectRectangleState::kFirstBorder + 3)->currentIndex(), 3);
        Grab(dialog, "designer-152");
        QTest::mouseClick(Control<QPushButton>(dialog, platform::kOk), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    Step([&] { ASSERT_TRUE(main.Execute(617)); });
    EXPECT_EQ(net->GetAspect().radius, 8);
    EXPECT_EQ(net->GetAspect().bottom, 2) << "0.5 mm: 2 units";

    // A text drawn with the text tool, in blue from the colour chooser.
    designer.SelectTool(CGraObject::kText);
    main.DesignBar()->SetText(QString::fromUtf8("Bonne année"));
    ASSERT_TRUE(designer.OnLButtonDown({100, 12}, 0));
    designer.OnMouseMove({400, 40}, 0, true);
    designer.OnLButtonUp({400, 40});
    EXPECT_EQ(designer.GetTool(), CPresDesigner::kSelectTool);
    TestUi().ExpectColorChoice(0xFF0000u);
    Step([&] { ASSERT_TRUE(main.Execute(612)); });
    ASSERT_NE(pres->GetSingleSelected(), nullptr);
    EXPECT_EQ(pres->GetSingleSelected()->GetColor(), 0xFF0000u);

    // A field the slip shows nowhere, drawn and taken back by Ctrl+Z.
    designer.SelectTool(CGraObject::kMoney);
    auto* fields = main.DesignBar()->findChild<QComboBox*>("1004");
    ASSERT_NE(fields, nullptr);
    const rub::FieldId field = UnusedListedField(open, *fields, *pres);
    ASSERT_NE(field, 0);
    main.DesignBar()->SelectField(field);
    ASSERT_EQ(main.DesignBar()->GetField(), field);
    const size_t objects = pres->GetObjectList().size();
    ASSERT_TRUE(designer.OnLButtonDown({500, 12}, 0));
    designer.OnMouseMove({700, 40}, 0, true);
    designer.OnLButtonUp({700, 40});
    pres = designer.GetPresentation();
    ASSERT_EQ(pres->GetObjectList().size(), objects + 1);
    Press(main, Qt::Key_Z, Qt::ControlModifier);
    pres = designer.GetPresentation();
    EXPECT_EQ(pres->GetObjectList().size(), objects);
    Grab(main, "designer-undone");

    // F12 ends drawing, Ctrl+E saves.
    Press(main, Qt::Key_F12);
    EXPECT_FALSE(designer.IsDrawMode());
    EXPECT_TRUE(open.IsModified());
    Press(main, Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(open.IsModified());
    // Closing the file waits for the saved copy to reach its place.
    Step([&] { ASSERT_TRUE(main.Execute(57602)); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main.ActiveFrame(), nullptr);
    EXPECT_EQ(main.ActivePresFrame(), nullptr);
    app.ExitInstance();
    platform::SetUi(&TestUi());

    auto reopened = std::make_unique<CDuzazoreDoc>();
    ASSERT_TRUE(reopened->LoadFile(saved));
    reopened->SetCurrentEmployeePeriod(0, 0);
    const CGraList* kept = reopened->GetPresentation(slot);
    ASSERT_NE(kept, nullptr);
    bool text = false;
    const CGraObject* moved = FindAt(*kept, netMoved);
    for (const auto& object : kept->GetObjectList()) {
        text = text || (object->GetText() == platform::Utf8ToCp1252("Bonne année") &&
                        object->GetColor() == 0xFF0000u);
        EXPECT_NE(object->GetFieldId(), field);
    }
    EXPECT_TRUE(text);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetAspect().radius, 8);
    EXPECT_EQ(moved->GetAspect().left, 2);
    EXPECT_EQ(moved->GetNumberFormat().maxDecimals, 2);

    reopened->SetCurrentPresentation(slot);
    const QString after = PrintSlip(*reopened, folder.filePath("after.pdf"));
    EXPECT_TRUE(after.contains(QString::fromUtf8("Bonne année"))) << after.toStdString();
    for (const char* amount : {"6'000.00", "318.00", "66.00", "5'616.00"})
        EXPECT_TRUE(after.contains(amount)) << amount << "\n" << after.toStdString();
}

// The object palette in use: every tool offered while drawing, also when
// the window has lost the focus; a text and a field drawn with the mouse
// through the palette's buttons; the palette moved by its caption.
TEST_F(DesignerClerkTest, DrawsATextAndAFieldThroughThePalette)
{
    QTemporaryDir folder;
    CDuzazoreApp app;
    ASSERT_NO_FATAL_FAILURE(OpenSavedSlipCopy(app, folder));
    CMainFrame& main = *app.MainFrame();
    CPresFrame* frame = main.ActivePresFrame();
    ASSERT_NE(frame, nullptr);
    CPresDesigner& designer = frame->Designer();
    CMyToolBar* palette = main.ObjectPalette();
    EXPECT_FALSE(palette->isVisible());
    Step([&] { ASSERT_TRUE(main.Execute(32777)); });
    ASSERT_TRUE(palette->isVisible());
    EXPECT_EQ(main.GetPaletteTool(), CPresDesigner::kSelectTool);
    EXPECT_TRUE(palette->windowFlags() & Qt::WindowDoesNotAcceptFocus) << "the page keeps the keys";
    EXPECT_EQ(palette->windowTitle(), QString::fromUtf8("Palette d'objets"));
    QApplication::setActiveWindow(nullptr);
    main.UpdateActions();
    for (int i = 0; i < palette->ButtonCount(); ++i) {
        EXPECT_TRUE(palette->Button(i)->isEnabled()) << palette->Button(i)->objectName().toStdString();
        EXPECT_FALSE(palette->Button(i)->icon().isNull()) << palette->Button(i)->objectName().toStdString();
    }
    QApplication::setActiveWindow(&main);

    // The text tool: a text typed in the bar, a frame drawn on the page.
    CGraList* pres = designer.GetPresentation();
    const size_t objects = pres->GetObjectList().size();
    Step([&] { QTest::mouseClick(PaletteButton(main, CGraObject::kText), Qt::LeftButton); });
    ASSERT_EQ(designer.GetTool(), CGraObject::kText);
    auto* text = main.DesignBar()->findChild<QLineEdit*>("109");
    ASSERT_NE(text, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(text->isVisible());
    text->clear();
    QTest::keyClicks(text, "Bonne ann");
    QTest::sendKeyEvent(QTest::Click, text, Qt::Key_Eacute, QString::fromUtf8("é"), Qt::NoModifier);
    QTest::keyClicks(text, "e");
    CPresView* view = frame->GetPresView();
    view->verticalScrollBar()->setValue(0);
    Step([&] { Drag(*view, {120, 20}, {420, 60}); });
    ASSERT_EQ(pres->GetObjectList().size(), objects + 1);
    const CGraObject* added = pres->GetSingleSelected();
    ASSERT_NE(added, nullptr) << "the new text is selected";
    EXPECT_EQ(added->GetKind(), CGraObject::kText);
    EXPECT_EQ(added->GetText(), platform::Utf8ToCp1252("Bonne année"));
    EXPECT_EQ(added->GetRect(false, false).left, 121) << "from the grid's line where the mouse went down";
    EXPECT_EQ(main.GetPaletteTool(), CPresDesigner::kSelectTool) << "a text returns to selecting";

    // The money tool: a field the slip shows nowhere, chosen in the bar.
    Step([&] { QTest::mouseClick(PaletteButton(main, CGraObject::kMoney), Qt::LeftButton); });
    ASSERT_EQ(designer.GetTool(), CGraObject::kMoney);
    EXPECT_EQ(main.GetPaletteTool(), CGraObject::kMoney);
    auto* fields = main.DesignBar()->findChild<QComboBox*>("1004");
    ASSERT_NE(fields, nullptr);
    const rub::FieldId field = UnusedListedField(main.ActiveFrame()->GetDocument(), *fields, *pres);
    ASSERT_NE(field, 0);
    main.DesignBar()->SelectField(field);
    Step([&] { Drag(*view, {500, 20}, {700, 60}); });
    pres = designer.GetPresentation();
    ASSERT_EQ(pres->GetObjectList().size(), objects + 2);
    const auto drawn = std::find_if(pres->GetObjectList().begin(), pres->GetObjectList().end(),
                                    [field](const auto& object) { return object->GetFieldId() == field; });
    ASSERT_NE(drawn, pres->GetObjectList().end());
    EXPECT_EQ((*drawn)->GetKind(), CGraObject::kMoney);
    EXPECT_EQ(designer.GetTool(), CGraObject::kMoney) << "fields are drawn one after another";
    QApplication::processEvents();
    EXPECT_TRUE(fields->isVisible());
    EXPECT_FALSE(text->isVisible());
    Grab(main, "designer-palette-page");
    Grab(*palette, "designer-palette");

    // The caption drags the palette off the page.
    QLabel* caption = palette->Caption();
    ASSERT_NE(caption, nullptr);
    const QPoint before = palette->pos();
    QTest::mousePress(caption, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(caption, QPoint(65, 45));
    QTest::mouseRelease(caption, Qt::LeftButton, {}, QPoint(65, 45));
    EXPECT_EQ(palette->pos(), before + QPoint(60, 40));
    app.ExitInstance();
}

// The program's help shown in its help window; a page that cannot be shown
// is counted as the box that says so.
class HelpWindowUi : public platform::SilentUi {
public:
    bool OpenHelp(const std::string& page) override
    {
        return platformui::HelpWindow::Shared().Open(QString::fromStdString(page));
    }
};

// The page the help window shows, with its line: "page.htm#line".
std::string HelpShown()
{
    const QUrl source = platformui::HelpWindow::Shared().Browser()->source();
    return (source.fileName() + (source.hasFragment() ? "#" + source.fragment() : QString())).toStdString();
}

// Help in a presentation window: F1 opens the page of the presentation shown,
// while drawing the designer's; Shift+F1 on a tool of the object palette, the
// alignment palette and the style bar opens its bar's page on the tool's
// line, on the presentation combo the combo's page.
TEST_F(DesignerClerkTest, HelpOfThePresentationWindowAndTheDesignersToolsOpensTheirOwnPages)
{
    QTemporaryDir folder;
    CDuzazoreApp app;
    ASSERT_NO_FATAL_FAILURE(OpenSavedSlipCopy(app, folder));
    CMainFrame& main = *app.MainFrame();
    CPresFrame* frame = main.ActivePresFrame();
    ASSERT_NE(frame, nullptr);
    platformui::HelpKeys keys;
    HelpWindowUi help;
    platform::SetUi(&help);
    const auto contextHelp = [&](QWidget* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(main.Execute(57669));
        QTest::mouseClick(target, Qt::LeftButton);
    };

    QTest::keyClick(frame->GetPresView()->viewport(), Qt::Key_F1);
    EXPECT_EQ(HelpShown(), "hidc_combopres.htm");
    Step([&] { ASSERT_TRUE(main.Execute(32777)); });
    ASSERT_TRUE(frame->IsDrawMode());
    platform::SetUi(&help);
    QTest::keyClick(frame->GetPresView()->viewport(), Qt::Key_F1);
    EXPECT_EQ(HelpShown(), "hid_data_draw.htm");

    contextHelp(PaletteButton(main, CGraObject::kRect));
    EXPECT_EQ(HelpShown(), "hid_view_palette.htm#hid_palette_rect");
    EXPECT_NE(frame->Designer().GetTool(), CGraObject::kRect) << "asked for, not chosen";
    main.ShowAlignPalette();
    contextHelp(main.AlignPalette()->findChild<QToolButton*>("704"));
    EXPECT_EQ(HelpShown(), "hid_seloper.htm#hid_seloper_leftalign");
    // The rectangle tool shows its pens on the style bar.
    QTest::mouseClick(PaletteButton(main, CGraObject::kRect), Qt::LeftButton);
    QApplication::processEvents();
    contextHelp(main.DesignBar()->findChild<QToolButton*>("605"));
    EXPECT_EQ(HelpShown(), "hid_style.htm#hid_style_pen1");
    // Every tool of the two palettes and every button the style bar shows:
    // its page, on its line when it has one.
    std::vector<QToolButton*> tools;
    for (CMyToolBar* palette : {main.ObjectPalette(), main.AlignPalette()}) {
        for (int i = 0; i < palette->ButtonCount(); ++i)
            tools.push_back(palette->Button(i));
    }
    for (QToolButton* button : main.DesignBar()->findChildren<QToolButton*>()) {
        if (button->isVisible() && button->objectName().toInt() >= 600)
            tools.push_back(button);
    }
    ASSERT_GT(tools.size(), 30u);
    for (QToolButton* button : tools) {
        SCOPED_TRACE(button->objectName().toStdString());
        const auto topic = HelpTopicName(0x10000 + button->objectName().toUInt(), 1);
        ASSERT_TRUE(topic.has_value());
        const size_t line = topic->find('#');
        contextHelp(button);
        EXPECT_EQ(HelpShown(),
                  topic->substr(0, line) + ".htm" + (line == std::string::npos ? "" : topic->substr(line)));
        if (line != std::string::npos) {
            EXPECT_TRUE(norvale::testing::AnchorShown(*platformui::HelpWindow::Shared().Browser(),
                                                      QString::fromStdString(topic->substr(line + 1))));
        }
    }
    EXPECT_EQ(help.boxes, 0);

    Press(main, Qt::Key_F12);
    ASSERT_FALSE(frame->IsDrawMode());
    platform::SetUi(&help);
    contextHelp(main.PresentationCombo());
    EXPECT_EQ(HelpShown(), "hidc_combopres.htm");
    EXPECT_TRUE(platformui::HelpWindow::Shared().isVisible());
    EXPECT_EQ(help.boxes, 0);
    platformui::HelpWindow::Shared().close();
    platform::SetUi(&m_silent);
    app.ExitInstance();
}

}  // namespace
