// The clerk's path through the presentation designer: the model's slip
// duplicated, shown with her values, drawn (a cell moved, a text added, a
// field added and undone), finished, saved and reopened, then printed to a
// PDF read back with the PDF tools.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMdiArea>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdlib>

#include "duzazore/app/CPresDesigner.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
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
#include "duzazore/layout/CPresTypeState.h"
#include "platform/Cp1252.h"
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

class DesignerClerkTest : public ModelSlipTest {
protected:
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

    // A field the bar's field list offers that the presentation shows nowhere.
    rub::FieldId UnusedListedField(QComboBox& fields, const CGraList& list) const
    {
        for (int i = 0; i < fields.count(); ++i) {
            const rub::FieldId field = fields.itemData(i).toInt();
            if (field <= 0 || doc->GetRubriqueTable()->FindByNumber(field) == nullptr)
                continue;
            CGraObject probe;
            probe.SetDocument(doc.get());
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
};

TEST_F(DesignerClerkTest, MovesACellAddsATextUndoesAFieldAndPrintsTheChange)
{
    QTemporaryDir folder;
    // Her slip as the model prints it: the copy starts as the model.
    doc->SetCurrentPresentation(PaySlipSlot());
    CChoixPresentationState list(*doc);
    ASSERT_TRUE(list.ShowModels());
    ASSERT_TRUE(list.Duplicate(list.Shown()));
    list.Accept(list.Shown());
    ASSERT_EQ(doc->ChoosePresentation(list.TakeAnswer()), 1);
    const int slot = doc->GetCurrentPresentationSlot();
    const QString before = PrintSlip(*doc, folder.filePath("before.pdf"));
    // Net: 6,000.00 - 318.00 - 66.00 = 5,616.00.
    ASSERT_TRUE(before.contains("5'616.00")) << before.toStdString();

    CMainFrame main;
    auto* table = new CDuzazoreFrame(*doc);
    main.AddDocumentWindow(table);
    std::unique_ptr<CGraList> clipboard;
    auto* frame = new CPresFrame(*doc, *table, main, clipboard);
    main.AddPresentationWindow(frame, true);
    main.resize(1100, 800);
    main.show();
    CPresDesigner& designer = frame->Designer();
    designer.ShowSlot(slot);
    frame->ActivateBars();
    CGraList* pres = designer.GetPresentation();
    ASSERT_NE(pres, nullptr);
    EXPECT_FALSE(pres->IsModel());
    ASSERT_NE(FindByValue(*pres, "6'000.00"), nullptr) << "data mode shows her values";
    Grab(main, "designer-data");

    CGraObject* net = FindByValue(*pres, "5'616.00");
    ASSERT_NE(net, nullptr);
    const LayoutRect netBefore = net->GetRect(false, false);
    CCmdUI drawing(32777);
    designer.OnUpdateCommand(drawing);
    ASSERT_TRUE(drawing.Enabled());
    designer.OnCommand(32777);
    ASSERT_TRUE(designer.IsDrawMode());
    EXPECT_TRUE(frame->HorizontalRuler()->isVisibleTo(frame));
    EXPECT_FALSE(main.findChild<QToolBar*>("MainToolBar")->isVisibleTo(&main));

    // The net's cell dragged 40 units right moves by whole grid steps.
    const LayoutPoint grab{(netBefore.left + netBefore.right) / 2, (netBefore.top + netBefore.bottom) / 2};
    ASSERT_TRUE(designer.OnLButtonDown(grab, 0));
    designer.OnMouseMove({grab.x + 40, grab.y}, 0, true);
    designer.OnLButtonUp({grab.x + 40, grab.y});
    const int32_t step = pres->IsGridOn() ? net->SnapX(40) : 40;
    EXPECT_EQ(net->GetRect(false, false).left, netBefore.left + step);
    frame->GetPresView()->verticalScrollBar()->setValue(netBefore.top - 300);
    Grab(main, "designer-drawing");

    // A text drawn with the text tool.
    designer.SelectTool(CGraObject::kText);
    main.DesignBar()->SetText(QString::fromUtf8("Bonne année"));
    ASSERT_TRUE(designer.OnLButtonDown({100, 12}, 0));
    designer.OnMouseMove({400, 40}, 0, true);
    designer.OnLButtonUp({400, 40});
    EXPECT_EQ(designer.GetTool(), CPresDesigner::kSelectTool);

    // A field the slip shows nowhere, drawn and undone.
    designer.SelectTool(CGraObject::kMoney);
    auto* fields = main.DesignBar()->findChild<QComboBox*>("1004");
    ASSERT_NE(fields, nullptr);
    const rub::FieldId field = UnusedListedField(*fields, *pres);
    ASSERT_NE(field, 0);
    main.DesignBar()->SelectField(field);
    ASSERT_EQ(main.DesignBar()->GetField(), field);
    const size_t objects = pres->GetObjectList().size();
    ASSERT_TRUE(designer.OnLButtonDown({500, 12}, 0));
    designer.OnMouseMove({700, 40}, 0, true);
    designer.OnLButtonUp({700, 40});
    pres = designer.GetPresentation();
    ASSERT_EQ(pres->GetObjectList().size(), objects + 1);
    designer.OnCommand(57643);
    pres = designer.GetPresentation();
    EXPECT_EQ(pres->GetObjectList().size(), objects);
    Grab(main, "designer-undone");

    designer.OnCommand(802);
    EXPECT_FALSE(designer.IsDrawMode());
    EXPECT_TRUE(doc->IsModified());
    const std::string saved = folder.filePath("designed.sal6").toStdString();
    ASSERT_TRUE(doc->SaveFile(saved));
    delete frame->parentWidget();
    delete table->parentWidget();

    auto reopened = std::make_unique<CDuzazoreDoc>();
    ASSERT_TRUE(reopened->LoadFile(saved));
    reopened->SetCurrentEmployeePeriod(0, 0);
    const CGraList* kept = reopened->GetPresentation(slot);
    ASSERT_NE(kept, nullptr);
    bool text = false;
    bool moved = false;
    for (const auto& object : kept->GetObjectList()) {
        text = text || object->GetText() == platform::Utf8ToCp1252("Bonne année");
        moved =
            moved || object->GetRect(false, false) == LayoutRect{netBefore.left + step, netBefore.top,
                                                                 netBefore.right + step, netBefore.bottom};
        EXPECT_NE(object->GetFieldId(), field);
    }
    EXPECT_TRUE(text);
    EXPECT_TRUE(moved);

    const QString after = PrintSlip(*reopened, folder.filePath("after.pdf"));
    EXPECT_TRUE(after.contains(QString::fromUtf8("Bonne année"))) << after.toStdString();
    for (const char* amount : {"6'000.00", "318.00", "66.00", "5'616.00"})
        EXPECT_TRUE(after.contains(amount)) << amount << "\n" << after.toStdString();
}

}  // namespace
