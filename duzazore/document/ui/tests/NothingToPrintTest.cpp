// The model's pay slips printed, through the print choice (149, shown
// offscreen), for months in which no employee chosen has a salary: the
// clerk is told so, in French and in German, and neither the printer nor a
// preview is asked for.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CChoixImpressionState.h"
#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/CChoixImpressionDlg.h"
#include "duzazore/document/ui/CPrintRunner.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "platform/Cp1252.h"
#include "testsupport/TestUi.h"

namespace {

using State = CChoixImpressionState;
using norvale::testing::TestUi;

constexpr int kMsgNoSalary = 48206;
constexpr int kMsgNoSalaryOfChosen = 48207;
constexpr int kMsgNoSalaryOfOne = 48209;
constexpr int kGerman = 1;

class NothingToPrintTest : public ModelSlipTest {
protected:
    void SetUp() override
    {
        ModelSlipTest::SetUp();
        // Muller is paid in January; Bolli, of the workshop, is paid nothing yet.
        docbuild::AddGroup(*doc, 301, "Atelier");
        docbuild::AddEmployee(*doc, 2, "Bolli", "Marc", 301);
        doc->LinkEmployeesToGroups();
        doc->SetPrintPresentation(PaySlipSlot());
        ASSERT_TRUE(LangLoadModule(kGerman, LangTableFile('D').c_str(), 101));
        view = std::make_unique<CPrintView>(*doc);
        runner = new CPrintRunner(*view, &window);
        runner->askPrinter = [this](QPrinter&) {
            ++asked;
            return false;
        };
    }
    void TearDown() override
    {
        view.reset();
        ModelSlipTest::TearDown();
    }
    // The slips for the line of "for whom" and the months chosen in the
    // print choice, printed or previewed; the text of the box shown.
    std::string PrintSlips(int forWhom, int first, int last, bool preview, int message)
    {
        TestUi().ExpectDialog(State::kTemplate, platform::kOk, [&](platform::DialogState& s) {
            CChoixImpressionDlg dialog(dynamic_cast<State&>(s));
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            Choose(dialog, State::kForWhom, forWhom);
            Choose(dialog, State::kLastPeriod, last);
            Choose(dialog, State::kFirstPeriod, first);
            QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        });
        TestUi().ExpectMessage(message);
        if (preview)
            EXPECT_EQ(runner->Preview(), nullptr);
        else
            runner->Print(false);
        QApplication::processEvents();
        EXPECT_EQ(TestUi().Pending(), 0u);
        EXPECT_FALSE(view->IsBusy());
        EXPECT_EQ(asked, 0);
        const std::vector<platform::MessageBoxRequest> boxes = TestUi().Boxes();
        return boxes.empty() ? std::string() : platform::Cp1252ToUtf8(boxes.back().text);
    }
    static void Choose(QWidget& dialog, int id, int index)
    {
        auto* combo = dialog.findChild<QComboBox*>(QString::number(id));
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    QWidget window;
    std::unique_ptr<CPrintView> view;
    CPrintRunner* runner = nullptr;
    int asked = 0;
};

constexpr int kOneEmployee = 0;
constexpr int kAllEmployees = 1;
constexpr int kAtelier = 3;  // after "(non groupé)"

TEST_F(NothingToPrintTest, SlipsOfMonthsWithoutSalarySaySo)
{
    struct Job {
        int forWhom, first, last;
        bool preview;
        int message;
        const char* french;
        const char* german;
    };
    const Job jobs[] = {
        {kAllEmployees, 1, 1, false, kMsgNoSalary, "Rien à imprimer : aucun salaire n'est fait pour Février.",
         "Nichts zu drucken: Für Februar ist kein Lohn erstellt."},
        {kAllEmployees, 1, 2, true, kMsgNoSalary,
         "Rien à imprimer : aucun salaire n'est fait pour les mois de Février à Mars.",
         "Nichts zu drucken: Für die Monate Februar bis März ist kein Lohn erstellt."},
        {kOneEmployee, 1, 2, false, kMsgNoSalaryOfOne,
         "Rien à imprimer : MULLER Anne n'a pas de salaire fait pour les mois de Février à Mars.",
         "Nichts zu drucken: MULLER Anne hat keinen Lohn für die Monate Februar bis März."},
        {kAtelier, 0, 0, false, kMsgNoSalaryOfChosen,
         "Rien à imprimer : aucun des employés choisis n'a de salaire fait pour Janvier.",
         "Nichts zu drucken: Keiner der gewählten Mitarbeiter hat einen Lohn für Januar."},
    };
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.french);
        ASSERT_EQ(doc->GetPresentation(PaySlipSlot())->GetKind(), CGraList::kEachEmployee);
        EXPECT_NE(PrintSlips(job.forWhom, job.first, job.last, job.preview, job.message).find(job.french),
                  std::string::npos)
            << TestUi().Boxes().back().text;
        ASSERT_TRUE(LangPush(kGerman, true));
        const std::string german = PrintSlips(job.forWhom, job.first, job.last, job.preview, job.message);
        LangPop(kGerman);
        EXPECT_NE(german.find(job.german), std::string::npos) << german;
    }
}

// Muller's slips of January and February: one page, January's; February,
// without a salary, prints no empty slip.
TEST_F(NothingToPrintTest, OneEmployeesSlipsAreOfTheMonthsPaid)
{
    CPrintChoice choice;
    choice.slot = PaySlipSlot();
    choice.forWhom = CPrintChoice::kOneEmployee;
    choice.employee = 0;
    choice.firstPeriod = 0;
    choice.lastPeriod = 1;
    ASSERT_TRUE(view->PreparePrint(false, &choice));
    EXPECT_EQ(view->BeginPrinting(), CPrintLayout::kReady);
    EXPECT_EQ(view->GetPageCount(), 1);
    ASSERT_EQ(view->GetLayout()->GetLines().size(), 1u);
    EXPECT_EQ(view->GetLayout()->GetLines()[0].period, 0);
    view->EndPrinting();
    view->PrintDone();
}

}  // namespace
