// The names beside the general table stay in step with its rows after every
// change of the list, and Enter on a highlighted name opens that employee.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QTest>

#include <map>
#include <string>

#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CDuzazoreView.h"
#include "duzazore/app/ui/CEmployesView.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/tests/JanuaryPayroll.h"
#include "duzazore/app/ui/tests/ModelFileTest.h"
#include "duzazore/document/CChoixImpressionState.h"
#include "duzazore/document/CSuppressionEmployeState.h"
#include "duzazore/entry/CDataFormCommands.h"
#include "duzazore/entry/CDataSheet.h"
#include "duzazore/entry/CEmplDataChoiceState.h"
#include "platform/Cp1252.h"
#include "platform/SilentUi.h"
#include "platformui/QtText.h"

namespace {

constexpr int kDeleteEmployee = 32778;

// The clerk of the forms: names the employee a form opens on, gives a new
// surname when told to, and answers OK or Cancel.
class FormClerk : public platform::SilentUi {
public:
    int RunDialog(int templateId, platform::DialogState& state) override
    {
        if (templateId == CEmplDataChoiceState::kTemplate ||
            templateId == CSuppressionEmployeState::kTemplate ||
            templateId == CChoixImpressionState::kTemplate)
            return platform::kOk;
        auto* sheet = dynamic_cast<CDataSheet*>(&state);
        if (sheet == nullptr || sheet->GetCurrentSet() == nullptr)
            return platform::kCancel;
        CValueSet& set = *sheet->GetCurrentSet();
        set.GetText(opened, rub::SpecialFieldId(rub::kSpecialSurname), -1, 0);
        if (!surname.empty())
            set.SetText(surname, rub::SpecialFieldId(rub::kSpecialSurname), -1, 0);
        surname.clear();
        return answer;
    }

    std::string opened;   // surname of the employee the last form showed
    std::string surname;  // given to the next form
    int answer = platform::kOk;
};

class EmployeeNamesPaneTest : public ModelFileTest {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        // Rochat, Zbinden, Muller: not in name order.
        const std::string path = januarypay::SavedJanuaryFile("noms.sal6");
        ASSERT_FALSE(HasFailure());
        platform::SetUi(&m_clerk);
        ASSERT_TRUE(m_app.InitInstance({path}));
        m_frame = m_app.MainFrame()->ActiveFrame();
        m_list = m_frame->GetEmployesView()->List();
        m_table = m_frame->GetDuzazoreView();
        for (int row = 0; row < Employees(); ++row)
            m_pay[Surname(row)] = Cell(row);
    }
    void TearDown() override
    {
        platform::SetUi(&m_silent);
        m_frame->GetDocument().SetModifiedFlag(0);
        m_app.ExitInstance();
        ModelFileTest::TearDown();
    }

    int Employees() { return m_frame->GetDocument().GetEmployeeCount(); }
    // "MULLER Anne" -> "MULLER"
    std::string Surname(int row) { return platformui::FromQt(m_list->item(row)->text().section(' ', 0, 0)); }
    std::string Cell(int row) { return m_table->model()->index(row, 0).data().toString().toStdString(); }
    void Select(const std::string& surname)
    {
        for (int row = 0; row < Employees(); ++row) {
            if (Surname(row) == surname) {
                m_list->setCurrentRow(row);
                return;
            }
        }
        FAIL() << "no " << surname;
    }
    void Run(int command)
    {
        m_app.UpdateFrame();
        ASSERT_TRUE(m_app.MainFrame()->Execute(command)) << command;
    }
    // Each name beside its own January, the highlight on the document's
    // employee, and Enter on every name opening that employee's salary.
    void ExpectInStep()
    {
        ASSERT_EQ(m_list->count(), Employees() + 2);
        for (int row = 0; row < Employees(); ++row) {
            SCOPED_TRACE(Surname(row));
            const auto pay = m_pay.find(Surname(row));
            ASSERT_NE(pay, m_pay.end());
            EXPECT_EQ(Cell(row), pay->second);
        }
        EXPECT_EQ(m_list->currentRow(), m_frame->GetDocument().GetCurrentEmployee());
        m_clerk.answer = platform::kCancel;
        for (int row = 0; row < Employees(); ++row) {
            m_list->setCurrentRow(row);
            QTest::keyClick(m_list, Qt::Key_Return);
            EXPECT_EQ(AsciiUpper(m_clerk.opened), Surname(row));
            m_app.UpdateFrame();
            ASSERT_TRUE(m_app.MainFrame()->Execute(CDataFormCommands::kModifyEmployee));
            EXPECT_EQ(AsciiUpper(m_clerk.opened), Surname(row));
        }
        m_clerk.answer = platform::kOk;
    }
    static std::string AsciiUpper(std::string text)
    {
        for (char& c : text)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }

    FormClerk m_clerk;
    CDuzazoreApp m_app;
    CDuzazoreFrame* m_frame = nullptr;
    QListWidget* m_list = nullptr;
    CDuzazoreView* m_table = nullptr;
    std::map<std::string, std::string> m_pay;  // surname -> January of its row
};

TEST_F(EmployeeNamesPaneTest, NamesRowsAndEnterAgreeAfterEveryChangeOfTheList)
{
    ExpectInStep();
    // OK on what the form showed changes nothing.
    Select("ZBINDEN");
    Run(CDataFormCommands::kModifyEmployee);
    ExpectInStep();
    EXPECT_FALSE(m_frame->GetDocument().IsModified());
    // A name changed sorts the file's employees by name.
    Select("ROCHAT");
    m_clerk.surname = "Rochat-Favre";
    Run(CDataFormCommands::kModifyEmployee);
    m_pay["ROCHAT-FAVRE"] = m_pay["ROCHAT"];
    ExpectInStep();
    EXPECT_TRUE(m_frame->GetDocument().IsModified());
    EXPECT_EQ(Surname(0), "MULLER");
    Select("MULLER");
    m_clerk.surname = "Zeller";
    Run(CDataFormCommands::kModifyEmployee);
    m_pay["ZELLER"] = m_pay["MULLER"];
    ExpectInStep();
    EXPECT_EQ(Surname(Employees() - 1), "ZELLER");
    // A new employee first in the list, then removed.
    m_clerk.surname = "Aebi";
    Run(CDataFormCommands::kNewEmployee);
    m_pay["AEBI"] = Cell(0);
    ASSERT_EQ(Employees(), 4);
    ExpectInStep();
    EXPECT_EQ(Surname(0), "AEBI");
    Select("AEBI");
    Run(kDeleteEmployee);
    ASSERT_EQ(Employees(), 3);
    ExpectInStep();
    // The company's coefficients.
    Run(CDataFormCommands::kCoefficients);
    ExpectInStep();
}

// The end of a preview sorts the file's employees by name: the names, the
// table's rows and what a double-click on a January cell opens follow it.
TEST_F(EmployeeNamesPaneTest, BothPanesFollowTheSortAfterAPreview)
{
    ASSERT_EQ(Surname(0), "ROCHAT");
    Run(CDuzazoreView::kCmdPrintPreview);
    auto* preview = m_app.MainFrame()->findChild<QPrintPreviewDialog*>();
    ASSERT_NE(preview, nullptr);
    preview->close();
    QApplication::processEvents();
    EXPECT_EQ(Surname(0), "MULLER");
    ExpectInStep();
    m_clerk.answer = platform::kCancel;
    for (int row = 0; row < Employees(); ++row) {
        const QRect cell = m_table->visualRect(m_table->model()->index(row, 0));
        QTest::mouseClick(m_table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(m_table->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(AsciiUpper(m_clerk.opened), Surname(row));
    }
    m_clerk.answer = platform::kOk;
}

// A click on the TOTAL or count row, in the table or among the names,
// keeps the employee chosen before, and the names pane marks that
// employee's name alone, not the row clicked.
TEST_F(EmployeeNamesPaneTest, AClickOnTotalKeepsTheEmployeesNameMarked)
{
    m_frame->resize(900, 400);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame));
    const auto click = [](QAbstractItemView* view, const QModelIndex& index) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    };
    const auto expectMarked = [&](int employee, const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(m_frame->GetDocument().GetCurrentEmployee(), employee);
        EXPECT_EQ(m_list->currentRow(), employee);
        const QList<QListWidgetItem*> marked = m_list->selectedItems();
        ASSERT_EQ(marked.size(), 1);
        EXPECT_EQ(m_list->row(marked[0]), employee);
        EXPECT_EQ(m_table->currentIndex().row(), employee);
    };
    click(m_table, m_table->model()->index(1, 0));
    expectMarked(1, "the second employee's January");
    const int total = Employees();
    for (const int column : {0, 1}) {
        click(m_table, m_table->model()->index(total, column));
        expectMarked(1, "TOTAL in the table");
        click(m_table, m_table->model()->index(total + 1, column));
        expectMarked(1, "the count in the table");
    }
    click(m_list, m_list->model()->index(total, 0));
    expectMarked(1, "TOTAL among the names");
    click(m_list, m_list->model()->index(total + 1, 0));
    expectMarked(1, "the count among the names");
    click(m_list, m_list->model()->index(2, 0));
    expectMarked(2, "the third name");
}

}  // namespace
