// The main window's keys and toolbar after a window of its own has closed:
// the salary form opened from the table, the print preview and a print.
// The commands' states follow what was done there without a menu opened.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CDuzazoreView.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/tests/JanuaryPayroll.h"
#include "duzazore/app/ui/tests/ModelFileTest.h"
#include "duzazore/document/CChoixImpressionState.h"
#include "duzazore/document/ui/CPrintRunner.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/ui/CDataSheetDlg.h"
#include "testsupport/TestRoot.h"

namespace {

constexpr int kSave = 57603;

class KeysAfterWindowsCloseTest : public ModelFileTest {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        ASSERT_TRUE(m_app.InitInstance({januarypay::SavedJanuaryFile("keys.sal6")}));
        m_main = m_app.MainFrame();
        m_doc = &m_main->ActiveFrame()->GetDocument();
        m_table = m_main->ActiveFrame()->GetDuzazoreView();
    }
    void TearDown() override
    {
        m_doc->SetModifiedFlag(0);
        m_app.ExitInstance();
        ModelFileTest::TearDown();
    }
    // The key of a command as its menu entry shows it, pressed in the main
    // window once it is in front again.
    void PressKeyOf(int command)
    {
        const QKeySequence key = m_main->Action(command)->shortcut();
        ASSERT_FALSE(key.isEmpty()) << command;
        QApplication::setActiveWindow(m_main);
        m_table->setFocus();
        QTest::keySequence(m_table, key);
    }
    QWidget* Button(int command) const
    {
        return m_main->findChild<QToolBar*>("MainToolBar")->widgetForAction(m_main->Action(command));
    }

    CDuzazoreApp m_app;
    CMainFrame* m_main = nullptr;
    CDuzazoreDoc* m_doc = nullptr;
    CDuzazoreView* m_table = nullptr;
};

// February's salary made in its form, opened by Enter on the table's cell:
// the save key saves at once.
TEST_F(KeysAfterWindowsCloseTest, TheSaveKeyRightAfterTheSalaryForm)
{
    platform::ScriptedUi scripted;
    scripted.ExpectDialog(CDataSheet::kTemplate, platform::kOk, [](platform::DialogState& s) {
        CDataSheetDlg form(dynamic_cast<CDataSheet&>(s));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.findChild<QPushButton*>("1")->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    });
    Scripted(scripted, [&] {
        const QModelIndex february = m_table->model()->index(0, 1);
        QTest::mouseClick(m_table->viewport(), Qt::LeftButton, {}, m_table->visualRect(february).center());
        QTest::keyClick(m_table, Qt::Key_Return);
    });
    ASSERT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(m_main->Action(kSave)->isEnabled());
    EXPECT_TRUE(Button(kSave)->isEnabled());
    PressKeyOf(kSave);
    EXPECT_FALSE(m_doc->IsModified());
}

// The preview closed, then a print to a file: the print and preview
// buttons come back, and the print key asks for the print choice.
TEST_F(KeysAfterWindowsCloseTest, PrintKeyAndButtonsAfterThePreviewAndAPrint)
{
    platform::ScriptedUi scripted;
    scripted.ExpectDialog(CChoixImpressionState::kTemplate, platform::kOk);
    Scripted(scripted, [&] { ASSERT_TRUE(m_main->Execute(CDuzazoreView::kCmdPrintPreview)); });
    auto* preview = m_main->findChild<QPrintPreviewDialog*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(Button(CDuzazoreView::kCmdPrint)->isEnabled());
    preview->close();
    QApplication::processEvents();
    for (const int command : {CDuzazoreView::kCmdPrint, CDuzazoreView::kCmdPrintPreview})
        EXPECT_TRUE(Button(command)->isEnabled()) << command;
    scripted.ExpectDialog(CChoixImpressionState::kTemplate, platform::kCancel);
    Scripted(scripted, [&] { PressKeyOf(CDuzazoreView::kCmdPrint); });

    const std::string pdf = norvale::testing::TestRoot() + "/print.pdf";
    m_table->PrintRunner().askPrinter = [&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    };
    scripted.ExpectDialog(CChoixImpressionState::kTemplate, platform::kOk);
    Scripted(scripted, [&] { ASSERT_TRUE(m_main->Execute(CDuzazoreView::kCmdPrint)); });
    QApplication::processEvents();
    for (const int command : {CDuzazoreView::kCmdPrint, CDuzazoreView::kCmdPrintPreview})
        EXPECT_TRUE(Button(command)->isEnabled()) << command;
}

}  // namespace
