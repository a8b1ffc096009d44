// A month's salaries blocked in the program's window: the general table
// shows them apart, and a blocked salary says so as its form opens, whose
// boxes then take nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CDuzazoreView.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/tests/JanuaryPayroll.h"
#include "duzazore/app/ui/tests/ModelFileTest.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/CFaireTousState.h"
#include "duzazore/entry/ui/CDataSheetDlg.h"

namespace {

constexpr int kLockMonth = 32854;
constexpr int kMsgLockMonth = 42162;
constexpr int kMsgLockedSalary = 22890002;
constexpr int kMsgPostedSalary = 22890001;
constexpr int kMsgFollowedSalary = 47602;
constexpr int kMsgBlockedSalary = 47640;
constexpr int kNoSexList = 47503;

void Grab(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("SALAIRES_GRAB"))
        window.grab().save(QString("%1/%2.png").arg(folder).arg(name));
}

class LockedSalaryTest : public ModelFileTest {
protected:
    void TearDown() override
    {
        m_app.ExitInstance();
        ModelFileTest::TearDown();
    }

    // The January file opened in the program's window, sized to show the
    // table.
    CMainFrame* OpenJanuary(const std::string& name)
    {
        EXPECT_TRUE(m_app.InitInstance({januarypay::SavedJanuaryFile(name)}));
        CMainFrame* main = m_app.MainFrame();
        main->resize(1000, 500);
        return main;
    }
    // A click on a cell of the general table.
    static void Choose(CDuzazoreView& table, int row, int column)
    {
        const QRect cell = table.visualRect(table.model()->index(row, column));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    }

    CDuzazoreApp m_app;
};

TEST_F(LockedSalaryTest, TheTableMarksBlockedSalariesAndTheFormOpensReadOnly)
{
    CMainFrame* main = OpenJanuary("locked.sal6");
    ASSERT_NE(main->ActiveFrame(), nullptr);
    CDuzazoreDoc& doc = main->ActiveFrame()->GetDocument();
    CDuzazoreView* table = main->ActiveFrame()->GetDuzazoreView();
    const QModelIndex january = table->model()->index(0, 0);
    const QModelIndex february = table->model()->index(0, 1);
    EXPECT_FALSE(january.data(Qt::BackgroundRole).isValid());

    platform::ScriptedUi scripted;
    scripted.ExpectMessage(kMsgLockMonth, platform::kYes);
    Scripted(scripted, [&] { ASSERT_TRUE(main->Execute(kLockMonth)); });
    ASSERT_EQ(doc.GetSalaryLock(0, 0), CDuzazoreDoc::SalaryLock::kBlocked);
    // January's salaries lie on the window's colour and say how they open
    // again; February has none, the TOTAL column is no salary.
    EXPECT_EQ(january.data(Qt::BackgroundRole).value<QBrush>().color(),
              QApplication::palette().color(QPalette::Window));
    EXPECT_TRUE(january.data(Qt::ToolTipRole).toString().contains("Débloque tous les salaires du mois"));
    EXPECT_FALSE(february.data(Qt::BackgroundRole).isValid());
    const QModelIndex total = table->model()->index(0, table->model()->columnCount() - 1);
    EXPECT_FALSE(total.data(Qt::BackgroundRole).isValid());
    table->clearSelection();
    Grab(*main, "locked-table");

    // Enter on the cell: the message, then the form whose value boxes are
    // read-only and whose OK stays grey.
    scripted.ExpectMessage(kMsgLockedSalary);
    scripted.ExpectDialog(CDataSheet::kTemplate, platform::kCancel, [](platform::DialogState& s) {
        CDataSheetDlg form(dynamic_cast<CDataSheet&>(s));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_FALSE(form.findChild<QPushButton*>("1")->isEnabled());
        int shown = 0;
        for (QLineEdit* box : form.findChildren<QLineEdit*>("260")) {
            if (!box->isVisible())
                continue;
            ++shown;
            EXPECT_TRUE(box->isReadOnly()) << box->text().toStdString();
        }
        EXPECT_GT(shown, 3);
        Grab(form, "locked-form");
        form.reject();
    });
    Scripted(scripted, [&] {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(january).center());
        QTest::keyClick(table, Qt::Key_Return);
    });
    doc.SetModifiedFlag(0);
}

// Each kind of lock says why as its salary opens, in its message and in the
// table's tip: January blocked by February's salary made in its form since,
// a posted salary, a month the clerk blocked.
TEST_F(LockedSalaryTest, ALockedSalarySaysWhyItIsLocked)
{
    CMainFrame* main = OpenJanuary("why.sal6");
    ASSERT_NE(main->ActiveFrame(), nullptr);
    CDuzazoreDoc& doc = main->ActiveFrame()->GetDocument();
    CDuzazoreView* table = main->ActiveFrame()->GetDuzazoreView();
    const auto choose = [&](int row, int column) { Choose(*table, row, column); };
    const auto open = [&](int row, int column) {
        choose(row, column);
        QTest::keyClick(table, Qt::Key_Return);
    };
    const auto tip = [&](int row, int column) {
        return table->model()->index(row, column).data(Qt::ToolTipRole).toString();
    };
    platform::ScriptedUi scripted;
    scripted.ExpectDialog(CDataSheet::kTemplate, platform::kOk);
    Scripted(scripted, [&] { open(0, 1); });
    ASSERT_EQ(doc.GetSalaryLock(0, 0), CDuzazoreDoc::SalaryLock::kFollowed);
    EXPECT_TRUE(tip(0, 0).contains(QString::fromUtf8("depuis que le salaire de Février a été fait")))
        << tip(0, 0).toStdString();
    scripted.ExpectMessageText("depuis que le salaire de F\xE9vrier a \xE9t\xE9 fait");
    scripted.ExpectDialog(CDataSheet::kTemplate, platform::kCancel);
    Scripted(scripted, [&] { open(0, 0); });

    // Posted as the posting marks it.
    doc.GetEmployee(1)->SetValue(Fract64(7), rub::SpecialFieldId(rub::kSpecialPosted), 0, 0);
    doc.GetEmployee(1)->SetValue(Fract64(1), rub::SpecialFieldId(rub::kSpecialSalaryLock), 0, 0);
    main->ActiveFrame()->NotifyLayout();
    EXPECT_TRUE(tip(1, 0).contains(QString::fromUtf8("Salaire comptabilisé")));
    scripted.ExpectMessage(kMsgPostedSalary);
    scripted.ExpectDialog(CDataSheet::kTemplate, platform::kCancel);
    Scripted(scripted, [&] { open(1, 0); });

    // February blocked by the clerk.
    scripted.ExpectMessage(kMsgLockMonth, platform::kYes);
    Scripted(scripted, [&] {
        choose(0, 1);
        ASSERT_TRUE(main->Execute(kLockMonth));
    });
    ASSERT_EQ(doc.GetSalaryLock(0, 1), CDuzazoreDoc::SalaryLock::kBlocked);
    EXPECT_TRUE(tip(0, 1).contains(QString::fromUtf8("les salaires du mois ont été bloqués")));
    scripted.ExpectMessageText("les salaires de F\xE9vrier ont \xE9t\xE9 bloqu\xE9s");
    scripted.ExpectDialog(CDataSheet::kTemplate, platform::kCancel);
    Scripted(scripted, [&] { open(0, 1); });
    doc.SetModifiedFlag(0);
}

// January blocked by the clerk, then February made for everyone at once
// ("Fait tous les salaires du mois" blocks no salary): January says it is
// blocked, and does not give February's salary as the cause.
TEST_F(LockedSalaryTest, AMonthBlockedBeforeTheNextIsMadeForAllNamesNoLaterSalary)
{
    CMainFrame* main = OpenJanuary("later.sal6");
    ASSERT_NE(main->ActiveFrame(), nullptr);
    CDuzazoreDoc& doc = main->ActiveFrame()->GetDocument();
    CDuzazoreView* table = main->ActiveFrame()->GetDuzazoreView();
    const auto choose = [&](int row, int column) { Choose(*table, row, column); };
    platform::ScriptedUi scripted;
    scripted.ExpectMessage(kMsgLockMonth, platform::kYes);
    Scripted(scripted, [&] {
        choose(0, 0);
        ASSERT_TRUE(main->Execute(kLockMonth));
    });
    scripted.ExpectDialog(CFaireTousState::kTemplate, platform::kOk);
    scripted.ExpectTextWindow(kNoSexList);  // the file's employees have none
    Scripted(scripted, [&] {
        choose(0, 1);
        ASSERT_TRUE(main->Execute(CDataFormCommands::kAllSalaries));
    });
    ASSERT_TRUE(doc.GetEmployee(0)->HasSalary(1));
    const QString tip = table->model()->index(0, 0).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains(QString::fromUtf8("Salaire bloqué"))) << tip.toStdString();
    EXPECT_FALSE(tip.contains(QString::fromUtf8("Février"))) << tip.toStdString();
    scripted.ExpectMessage(kMsgBlockedSalary);
    scripted.ExpectDialog(CDataSheet::kTemplate, platform::kCancel);
    Scripted(scripted, [&] {
        choose(0, 0);
        QTest::keyClick(table, Qt::Key_Return);
    });
    EXPECT_EQ(scripted.Boxes().back().text.find("F\xE9vrier"), std::string::npos)
        << scripted.Boxes().back().text;

    // February's salary confirmed in its form blocks January with February
    // as the cause, once January's lock by the clerk is lifted.
    ASSERT_GT(doc.UnlockMonth(0, false), 0);
    scripted.ExpectDialog(CDataSheet::kTemplate, platform::kOk);
    Scripted(scripted, [&] {
        choose(0, 1);
        QTest::keyClick(table, Qt::Key_Return);
    });
    scripted.ExpectMessage(kMsgFollowedSalary);
    scripted.ExpectDialog(CDataSheet::kTemplate, platform::kCancel);
    Scripted(scripted, [&] {
        choose(0, 0);
        QTest::keyClick(table, Qt::Key_Return);
    });
    doc.SetModifiedFlag(0);
}

}  // namespace
