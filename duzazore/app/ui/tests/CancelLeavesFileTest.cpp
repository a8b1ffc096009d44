// A dialog left with Cancel or Escape, and a window only looked at, leave
// the file as it was: no "*" in the title, no question at close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/CPresFrame.h"
#include "duzazore/document/CChoixImpressionState.h"
#include "duzazore/app/ui/ProgramWindows.h"
#include "duzazore/app/ui/tests/JanuaryPayroll.h"
#include "duzazore/app/ui/tests/ModelFileTest.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/CEmplDataChoiceState.h"
#include "platform/SilentUi.h"
#include "platformui/QtUi.h"

namespace {

constexpr int kConfigure = 1643;    // "Configurer..." of the data form
constexpr int kFundsSheet = 40703;  // "Assurances"
constexpr int kPeriods = 170;       // "Division des périodes"

// Shows every dialog in its real window and leaves it as a clerk who only
// looks: Escape, or a play of the template first; every box is closed.
class LookingUi : public platform::SilentUi {
public:
    LookingUi() { InstallProgramWindows(m_windows); }

    int RunDialog(int templateId, platform::DialogState& state) override
    {
        const std::unique_ptr<QDialog> dialog = m_windows.MakeDialog(templateId, state, nullptr);
        if (!dialog)
            return platform::kCancel;
        dialog->show();
        ++shown[templateId];
        const auto play = plays.find(templateId);
        if (play != plays.end())
            play->second(*dialog);
        for (int i = 0; i < 3 && dialog->isVisible(); ++i)
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << "window " << templateId << " left open";
        return dialog->result() == QDialog::Accepted ? platform::kOk : platform::kCancel;
    }

    std::map<int, std::function<void(QDialog&)>> plays;
    std::map<int, int> shown;

private:
    platformui::QtUi m_windows;
};

class CancelLeavesFileTest : public ModelFileTest {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        const std::string path = januarypay::SavedJanuaryFile("cancel.sal6");
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(m_app.InitInstance({path}));
        m_doc = &m_app.MainFrame()->ActiveFrame()->GetDocument();
    }
    void TearDown() override
    {
        platform::SetUi(&m_silent);
        m_doc->SetModifiedFlag(0);
        m_app.ExitInstance();
        ModelFileTest::TearDown();
    }
    // Runs the command with the looking clerk; the file stays unmodified.
    void Look(int command)
    {
        SCOPED_TRACE(command);
        platform::SetUi(&m_looking);
        m_app.UpdateFrame();
        EXPECT_TRUE(m_app.MainFrame()->Execute(command));
        platform::SetUi(&m_silent);
        EXPECT_FALSE(m_doc->IsModified());
        EXPECT_FALSE(m_app.MainFrame()->windowTitle().contains('*'))
            << m_app.MainFrame()->windowTitle().toStdString();
        m_doc->SetModifiedFlag(0);
    }

    CDuzazoreApp m_app;
    CDuzazoreDoc* m_doc = nullptr;
    LookingUi m_looking;
};

TEST_F(CancelLeavesFileTest, EveryDialogOfTheCompanyAndEmployeeMenusLeftWithEscape)
{
    // Complete mode: the forms offer their configuration.
    ASSERT_TRUE(m_app.MainFrame()->Execute(32855));
    ASSERT_TRUE(m_doc->IsCompleteMode());
    m_doc->SetModifiedFlag(0);
    for (const int command : {32793, 32831, 32852, 32792, 32822, 111, 32775, 32778, 32779, 32823, 32840,
                              32794, 32857, 32776, 32791})
        Look(command);
    EXPECT_GT(m_looking.shown[CDataSheet::kTemplate], 0);
}

TEST_F(CancelLeavesFileTest, TheFormsConfigurationLeftWithEscape)
{
    ASSERT_TRUE(m_app.MainFrame()->Execute(32855));
    m_doc->SetModifiedFlag(0);
    m_looking.plays[CDataSheet::kTemplate] = [](QDialog& dialog) {
        auto* configure = dialog.findChild<QPushButton*>(QString::number(kConfigure));
        ASSERT_NE(configure, nullptr);
        configure->click();
    };
    for (const int command : {32779, 111, 32793})
        Look(command);
    // The configuration memorised changes the file, whatever ends the form.
    m_looking.plays[CDataSheet::kTemplate] = [](QDialog& dialog) {
        auto* configure = dialog.findChild<QPushButton*>(QString::number(kConfigure));
        ASSERT_NE(configure, nullptr);
        configure->click();
        configure->click();
    };
    platform::SetUi(&m_looking);
    EXPECT_TRUE(m_app.MainFrame()->Execute(32779));
    platform::SetUi(&m_silent);
    EXPECT_TRUE(m_doc->IsModified());
}

// OK on what a form showed: the company's forms and the employee's data.
TEST_F(CancelLeavesFileTest, OkOnWhatTheFormShowedLeavesTheFile)
{
    const auto ok = [](QDialog& dialog) {
        auto* button = dialog.findChild<QPushButton*>("1");
        ASSERT_NE(button, nullptr);
        button->click();
    };
    m_looking.plays[CDataSheet::kTemplate] = ok;
    m_looking.plays[CEmplDataChoiceState::kTemplate] = ok;  // "Editer"
    for (const int command : {32793, 32792, 111})
        Look(command);
    EXPECT_EQ(m_looking.shown[CDataSheet::kTemplate], 3);
}

// OK on what the groups' form, the funds' sheet and the periods showed; a
// group's value changed and OK marks the file.
TEST_F(CancelLeavesFileTest, OkOnTheGroupsFundsAndPeriodsAsTheyWereLeavesTheFile)
{
    ASSERT_TRUE(m_app.MainFrame()->Execute(32855));
    m_doc->SetModifiedFlag(0);
    const auto ok = [](QDialog& dialog) {
        auto* button = dialog.findChild<QPushButton*>("1");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        button->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    };
    for (const int dialog : {CDataSheet::kTemplate, kFundsSheet, kPeriods})
        m_looking.plays[dialog] = ok;
    for (const int command : {32822, 32852, 32825})
        Look(command);
    EXPECT_EQ(m_looking.shown[CDataSheet::kTemplate], 1);
    EXPECT_EQ(m_looking.shown[kFundsSheet], 1);
    EXPECT_EQ(m_looking.shown[kPeriods], 1);

    // A group's first typed value, then OK: the file is changed.
    m_looking.plays[CDataSheet::kTemplate] = [&ok](QDialog& dialog) {
        auto* field = dialog.findChild<QLineEdit*>();
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>("260"))
            if (!edit->isReadOnly() && edit->isVisible() && edit->text().isEmpty()) {
                field = edit;
                break;
            }
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QTest::keyClicks(field, "12");
        dialog.findChild<QPushButton*>("1")->setFocus();
        ok(dialog);
    };
    platform::SetUi(&m_looking);
    EXPECT_TRUE(m_app.MainFrame()->Execute(32822));
    platform::SetUi(&m_silent);
    EXPECT_TRUE(m_doc->IsModified());
}

// Every presentation of the list opened in its window, then the general
// table again; the salary slip looked at in the print preview, which is
// closed.
TEST_F(CancelLeavesFileTest, PresentationWindowsAndThePreviewOnlyLookedAt)
{
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        if (complete) {
            ASSERT_TRUE(m_app.MainFrame()->Execute(32855));
        }
        m_doc->SetModifiedFlag(0);
        QComboBox* combo = m_app.MainFrame()->PresentationCombo();
        for (int index = 1; index < combo->count(); ++index) {
            SCOPED_TRACE(combo->itemText(index).toStdString());
            combo->setCurrentIndex(index);
            emit combo->activated(index);
            ASSERT_NE(m_app.MainFrame()->ActivePresFrame(), nullptr);
            QApplication::processEvents();
            EXPECT_FALSE(m_doc->IsModified());
            ASSERT_TRUE(m_app.MainFrame()->Execute(32797));
        }
    }
    m_looking.plays[CChoixImpressionState::kTemplate] = [](QDialog& dialog) { dialog.accept(); };
    Look(57609);
    const auto previews = m_app.MainFrame()->findChildren<QPrintPreviewDialog*>();
    ASSERT_EQ(previews.size(), 1);
    previews.front()->close();
    QApplication::processEvents();
    EXPECT_FALSE(m_doc->IsModified());
}

// In German, each presentation the print choice lists previewed over the
// whole year (the social charges among them), and the preview closed.
TEST_F(CancelLeavesFileTest, EachPresentationPreviewedOverTheYearInGerman)
{
    ASSERT_TRUE(m_app.MainFrame()->Execute(32974));
    m_doc->SetModifiedFlag(0);
    int row = 0;
    int rows = 1;
    m_looking.plays[CChoixImpressionState::kTemplate] = [&](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>(QString::number(CChoixImpressionState::kList));
        ASSERT_NE(list, nullptr);
        rows = list->count();
        list->setCurrentRow(row);
        SCOPED_TRACE(list->currentItem()->text().toStdString());
        for (const int id : {CChoixImpressionState::kFirstPeriod, CChoixImpressionState::kLastPeriod}) {
            auto* combo = dialog.findChild<QComboBox*>(QString::number(id));
            const int index = id == CChoixImpressionState::kFirstPeriod ? 0 : 11;
            if (combo->isEnabled() && index < combo->count()) {
                combo->setCurrentIndex(index);
                emit combo->activated(index);
            }
        }
        dialog.findChild<QPushButton*>("1")->click();
    };
    for (; row < rows; ++row) {
        Look(57609);
        for (QPrintPreviewDialog* preview : m_app.MainFrame()->findChildren<QPrintPreviewDialog*>())
            preview->close();
        QApplication::processEvents();
        EXPECT_FALSE(m_doc->IsModified()) << row;
        m_doc->SetModifiedFlag(0);
    }
    EXPECT_GT(rows, 3);
    ASSERT_TRUE(m_app.MainFrame()->Execute(32975));
}

}  // namespace
