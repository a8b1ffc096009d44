// A clerk's long session in the program's windows, then the file closed
// without saving: the designer with its palettes and Shift+F1, a rectangle
// drawn, undone and redone, the item chooser cancelled, a print preview, a
// posting cancelled, the export model editor cancelled, the new AVS
// numbers imported with their notes, two language switches, a backup after
// a save, a fund renamed. Every window shows as the program shows it, each
// over the window in front. Built with the sanitizers, a window left with a
// pointer into the closed file fails here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "duzazore/app/CPresDesigner.h"
#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CFieldToolBar.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/CPresFrame.h"
#include "duzazore/app/ui/ProgramWindows.h"
#include "duzazore/document/CChoixImpressionState.h"
#include "duzazore/document/CChoixPresentationState.h"
#include "duzazore/document/CRenommerState.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/exchange/CExportChoiceState.h"
#include "duzazore/exchange/ui/ExportWindows.h"
#include "duzazore/layout/CGraObject.h"
#include "duzazore/shell/ui/CMyToolBar.h"
#include "kestrom/CAskIfSaveState.h"
#include "platform/SilentUi.h"
#include "platformui/DialogParent.h"
#include "platformui/QtUi.h"
#include "testsupport/TestRoot.h"

namespace {

enum Command : int {
    kDraw = 32777,
    kUndo = 57643,
    kRedo = 57644,
    kFinishDrawing = 802,
    kPreview = 57609,
    kPost = 32809,
    kExport = 32848,
    kImportNewAvs = 32867,
    kGermanLanguage = 32974,
    kFrenchLanguage = 32975,
    kBackup = 32885,
    kFunds = 32852,
    kClose = 57602,
    kPresentationList = 32776,
};
constexpr int kFundsSheet = 40703;
constexpr int kRenameFund = 1236;
constexpr int kSaveYes = 6;
constexpr int kSaveNo = 7;

// Every dialog in its window over the window in front, as the program
// opens it; the play of its template, else Escape, closes it. Messages
// take their escape answer; a file asked for is the next one given.
class SessionUi : public platform::SilentUi {
public:
    using Play = std::function<void(QDialog&)>;

    SessionUi()
    {
        InstallProgramWindows(m_windows);
        InstallExportWindows(m_windows);
    }

    int RunDialog(int templateId, platform::DialogState& state) override
    {
        const std::unique_ptr<QDialog> dialog =
            m_windows.MakeDialog(templateId, state, platformui::DialogParent());
        if (!dialog)
            return platform::kCancel;
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ++shown[templateId];
        auto play = plays.find(templateId);
        if (play != plays.end() && !play->second.empty()) {
            const Play next = std::move(play->second.front());
            play->second.pop_front();
            next(*dialog);
        }
        for (int i = 0; i < 3 && dialog->isVisible(); ++i)
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << "window " << templateId << " left open";
        return dialog->result() == QDialog::Accepted   ? platform::kOk
               : dialog->result() == QDialog::Rejected ? platform::kCancel
                                                       : dialog->result();
    }
    std::optional<std::string> ChooseFile(const platform::FileChoiceRequest&) override
    {
        if (files.empty())
            return std::nullopt;
        const std::string next = files.front();
        files.pop_front();
        return next;
    }

    std::map<int, std::deque<Play>> plays;
    std::map<int, int> shown;
    std::deque<std::string> files;

private:
    platformui::QtUi m_windows;
};

void Click(QDialog& dialog, int id)
{
    auto* button = dialog.findChild<QPushButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

class LongSessionCloseTest : public ModelSlipTest {
protected:
    void SetUp() override
    {
        ModelSlipTest::SetUp();
        platform::SetUi(&m_ui);
    }
    void TearDown() override
    {
        platform::SetUi(nullptr);
        ModelSlipTest::TearDown();
    }
    // A command of the window in front, run as its key or menu entry runs it.
    void Run(int command)
    {
        SCOPED_TRACE(command);
        QApplication::setActiveWindow(m_main);
        EXPECT_TRUE(m_main->Execute(command));
        QApplication::processEvents();
    }
    // The program on the saved file in the complete mode, the model's slip
    // duplicated from the presentation list and shown in its window, drawn.
    CPresFrame* DrawSlipCopy(CDuzazoreApp& app, const std::string& saved)
    {
        if (!app.InitInstance({saved}))
            return nullptr;
        m_main = app.MainFrame();
        m_main->resize(1100, 800);
        CDuzazoreDoc& open = m_main->ActiveFrame()->GetDocument();
        open.SetCurrentEmployeePeriod(0, 0);
        open.SetCurrentPresentation(PaySlipSlot());
        open.SetAccess(open.IsPasswordGiven(), 1, true);
        app.UpdateFrame();
        m_ui.plays[CChoixPresentationState::kTemplate].push_back([](QDialog& dialog) {
            Click(dialog, CChoixPresentationState::kDuplicate);
            Click(dialog, platform::kOk);
        });
        Run(kPresentationList);
        CPresFrame* frame = m_main->ActivePresFrame();
        if (frame == nullptr)
            return nullptr;
        Run(kDraw);
        return frame->Designer().IsDrawMode() ? frame : nullptr;
    }
    QToolButton* PaletteButton(int tool) const
    {
        CMyToolBar* palette = m_main->ObjectPalette();
        for (int i = 0; i < palette->ButtonCount(); ++i)
            if (palette->Button(i)->objectName() == QString::number(tool))
                return palette->Button(i);
        return nullptr;
    }

    SessionUi m_ui;
    CMainFrame* m_main = nullptr;
};

TEST_F(LongSessionCloseTest, TheFileClosedWithoutSavingAfterALongSession)
{
    QTemporaryDir folder;
    const std::string saved = folder.filePath("paie.sal6").toStdString();
    doc->GetSettings().accountingLink = 1;
    ASSERT_TRUE(doc->SaveFile(saved));
    const std::string avs = folder.filePath("avs.txt").toStdString();
    std::ofstream(avs) << "756.1234.5678.97\tMuller\tAnne\r\n";

    // The slip duplicated from the list and drawn: the palettes show.
    CDuzazoreApp app;
    CPresFrame* frame = DrawSlipCopy(app, saved);
    ASSERT_NE(frame, nullptr);
    CDuzazoreDoc& open = m_main->ActiveFrame()->GetDocument();
    CPresDesigner& designer = frame->Designer();
    EXPECT_TRUE(m_main->ObjectPalette()->isVisible());

    // Shift+F1, then the palette's rectangle: its help.
    QApplication::setActiveWindow(m_main);
    QTest::keyClick(m_main, Qt::Key_F1, Qt::ShiftModifier);
    QTest::mouseClick(PaletteButton(CGraObject::kRect), Qt::LeftButton);

    // A rectangle drawn with the palette's tool, undone and redone, then
    // selected: the alignment palette shows.
    QTest::mouseClick(PaletteButton(CGraObject::kRect), Qt::LeftButton);
    ASSERT_EQ(designer.GetTool(), CGraObject::kRect);
    ASSERT_TRUE(designer.OnLButtonDown({100, 12}, 0));
    designer.OnMouseMove({300, 60}, 0, true);
    designer.OnLButtonUp({300, 60});
    Run(kUndo);
    Run(kRedo);
    ASSERT_TRUE(designer.OnLButtonDown({200, 36}, 0));
    designer.OnLButtonUp({200, 36});
    EXPECT_TRUE(m_main->AlignPalette()->isVisible());

    // A field tool's "other item" asks the item chooser, cancelled.
    QTest::mouseClick(PaletteButton(CGraObject::kMoney), Qt::LeftButton);
    auto* fields = m_main->DesignBar()->findChild<QComboBox*>("1004");
    ASSERT_NE(fields, nullptr);
    const int other = fields->findData(CPresDesigner::kOtherField);
    ASSERT_GE(other, 0);
    fields->setCurrentIndex(other);
    emit fields->activated(other);
    Run(kFinishDrawing);

    // The print preview of the slip, closed.
    m_ui.plays[CChoixImpressionState::kTemplate].push_back([](QDialog& dialog) { dialog.accept(); });
    Run(kPreview);
    for (QPrintPreviewDialog* preview : m_main->findChildren<QPrintPreviewDialog*>())
        preview->close();
    QApplication::processEvents();

    // Back to the table: a posting cancelled, the export model editor
    // cancelled, the new AVS numbers read with their notes.
    m_main->ShowGeneralTable();
    Run(kPost);
    m_ui.plays[CExportChoiceState::kTemplate].push_back([](QDialog& dialog) {
        Click(dialog, CExportChoiceState::kCreate);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    Run(kExport);
    m_ui.files.push_back(avs);
    Run(kImportNewAvs);

    // Two language switches.
    Run(kGermanLanguage);
    Run(kFrenchLanguage);

    // A backup, the file saved first.
    open.SetModifiedFlag(1);
    m_ui.plays[CAskIfSaveState::kTemplate].push_back([](QDialog& dialog) { Click(dialog, kSaveYes); });
    Run(kBackup);

    // A fund renamed, kept.
    m_ui.plays[kFundsSheet].push_back([](QDialog& dialog) {
        Click(dialog, kRenameFund);
        Click(dialog, platform::kOk);
    });
    m_ui.plays[CRenommerState::kTemplate].push_back([](QDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QString::number(CRenommerState::kNewName));
        ASSERT_NE(name, nullptr);
        name->setText("Caisse renommée");
        Click(dialog, platform::kOk);
    });
    Run(kFunds);
    EXPECT_TRUE(open.IsModified());

    // Fichier > Fermer, "Non": the windows go with the file.
    m_ui.plays[CAskIfSaveState::kTemplate].push_back([](QDialog& dialog) { Click(dialog, kSaveNo); });
    Run(kClose);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(m_main->ActiveFrame(), nullptr);
    EXPECT_TRUE(m_main->MdiArea()->subWindowList().isEmpty());
    for (const int window : {CChoixPresentationState::kTemplate, CChoixImpressionState::kTemplate,
                             CExportChoiceState::kTemplate, kFundsSheet, CRenommerState::kTemplate})
        EXPECT_GE(m_ui.shown[window], 1) << window;
    for (const auto& [window, left] : m_ui.plays)
        EXPECT_TRUE(left.empty()) << "window " << window << " not shown";
    app.ExitInstance();
}

// The presentation windows share the commands of their document's window:
// they go as soon as its close is accepted, while it is whole, not after it.
TEST_F(LongSessionCloseTest, PresentationWindowsGoAsTheDocumentsCloseIsAccepted)
{
    QTemporaryDir folder;
    const std::string saved = folder.filePath("paie.sal6").toStdString();
    ASSERT_TRUE(doc->SaveFile(saved));
    CDuzazoreApp app;
    const QPointer<CPresFrame> pres(DrawSlipCopy(app, saved));
    ASSERT_FALSE(pres.isNull());
    CDuzazoreDoc& open = m_main->ActiveFrame()->GetDocument();
    const QPointer<CDuzazoreFrame> table(m_main->ActiveFrame());
    open.SetModifiedFlag(1);
    m_ui.plays[CAskIfSaveState::kTemplate].push_back([](QDialog& dialog) { Click(dialog, kSaveNo); });
    Run(kClose);
    EXPECT_TRUE(pres.isNull());
    // The closed window waits to be deleted: no command reaches its file.
    EXPECT_FALSE(table.isNull());
    EXPECT_EQ(m_main->ActiveFrame(), nullptr);
    EXPECT_FALSE(m_main->Action(kClose)->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(table.isNull());
    EXPECT_EQ(m_main->ActiveFrame(), nullptr);
    EXPECT_FALSE(m_main->ObjectPalette()->isVisible());
    app.ExitInstance();
}

}  // namespace
