// A new payroll file through the program: "Nouveau..." with its dialog,
// the next year's file and the model choice.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>

#include "dalvo32/CDalvoContext.h"
#include "duzazore/app/CModelChoiceState.h"
#include "duzazore/app/CNewDuzazoreState.h"
#include "duzazore/app/CNewYearState.h"
#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/app/ui/CModelChoiceDlg.h"
#include "duzazore/app/ui/CNewDuzazoreDlg.h"
#include "duzazore/app/ui/CNewYearDlg.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/shell/CAppProfile.h"
#include "kestrom/KestromClock.h"
#include "duzazore/app/ui/tests/SilentUiTest.h"
#include "platform/ScriptedUi.h"
#include "platform/Registry.h"
#include "platform/SilentUi.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestRoot.h"

namespace {

constexpr int kFileNew = 57600;
constexpr int kNewYear = 32829;
constexpr int kOldYearStaysOpen = 40213;

void Grab(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("SALAIRES_GRAB"))
        window.grab().save(QString(folder) + "/" + name + ".png");
}

int32_t Day(int year, int month, int day)
{
    int32_t number = 0;
    DateToDayNumber(year, month, day, number);
    return number;
}

class NewFileTest : public SilentUiTest {
protected:
    void SetUp() override
    {
        platform::SetUi(&m_silent);
        m_folder = norvale::testing::TestRoot() + "/travail " + std::to_string(++s_count) + "/";
        std::filesystem::create_directories(m_folder);
        ASSERT_TRUE(CAppProfile::WriteString(CAppProfile::kSettings, "WorkingDir", m_folder));
        CAppProfile::WriteString(CAppProfile::kSettings, "LastFilename", "");
        KestromClock::Set([] { return LocalTime{2024, 10, 1, 9, 0, 0}; });
    }
    void TearDown() override
    {
        CDocumentContext::Get().Reset();
        CAppProfile::SetSuiteMode(false);
        // The posting library, loaded once for the whole run, took the mode too.
        dalvo::CDalvoContext::Get().Reset();
        CModelChoiceState::Remembered() = CModelChoiceState::kStandard;
        KestromClock::Set({});
        platform::SetUi(nullptr);
    }
    // A file of the year from the model, with employees.
    std::string YearFile(const std::string& name, int year, int employees)
    {
        LangInitModules();
        CDocumentContext::Get().modelPath = platform::ProgramFolder() + "/MODELE6.SAL6";
        CDuzazoreDoc doc;
        EXPECT_TRUE(
            doc.OnNewDocument([&](CDuzazoreDoc::NewFileDialog, CDuzazoreDoc::NewFileAnswers& answers) {
                answers.name = m_folder + name;
                answers.year = year;
                return true;
            }));
        for (int i = 0; i < employees; ++i)
            docbuild::AddEmployee(doc, i + 1, "Employe" + std::to_string(i), "Anne");
        EXPECT_TRUE(doc.SaveFile(doc.GetPathName()));
        return doc.GetPathName();
    }

    std::string m_folder;
    static inline int s_count = 0;
};

// The clerk's first file: October 2024 proposes 2025; 2024 is chosen and
// made from the model in the working folder, and opens.
TEST_F(NewFileTest, NewFileOfTheYearChosenOpensFromTheModel)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* main = app.MainFrame();
    ASSERT_EQ(main->ActiveFrame(), nullptr);
    platform::ScriptedUi script;
    script.ExpectDialog(CNewDuzazoreState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& state = dynamic_cast<CNewDuzazoreState&>(s);
        CNewDuzazoreDlg window(state);
        window.show();
        auto* years = window.findChild<QComboBox*>("1231");
        auto* name = window.findChild<QLineEdit*>("260");
        ASSERT_NE(years, nullptr);
        ASSERT_NE(name, nullptr);
        ASSERT_EQ(years->count(), 12);
        EXPECT_EQ(years->itemText(0), "2015");
        EXPECT_EQ(years->itemText(11), "2026");
        EXPECT_EQ(years->currentText(), "2025");
        EXPECT_EQ(name->text(), "Salaires 2025");
        // The model's periods, shown as such, unless a division is chosen.
        auto* periods = window.findChild<QComboBox*>("350");
        ASSERT_EQ(periods->count(), 6);
        EXPECT_EQ(periods->currentText(), QString::fromUtf8("comme le modèle"));
        periods->setCurrentIndex(periods->findText("13 mois"));
        EXPECT_EQ(state.m_periodLayout, CPeriodTable::kThirteenMonths);
        periods->setCurrentIndex(0);
        EXPECT_EQ(state.m_periodLayout, -1);
        Grab(window, "template-108-clerk");
        years->setCurrentIndex(years->findData(2024));
        EXPECT_EQ(name->text(), "Salaires 2024");
        EXPECT_TRUE(window.findChild<QPushButton*>("1")->isEnabled());
    });
    Scripted(script, [&] { ASSERT_TRUE(main->Execute(kFileNew)); });

    CDuzazoreFrame* frame = main->ActiveFrame();
    ASSERT_NE(frame, nullptr);
    CDuzazoreDoc& doc = frame->GetDocument();
    const std::string path = m_folder + "Salaires 2024.sal6";
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(doc.GetYear(), 2024);
    const CPeriodTable& periods = doc.GetPeriods();
    ASSERT_GT(periods.GetPeriodCount(), 0);
    EXPECT_EQ(periods.GetRecord(0).firstDay, Day(2024, 1, 1));
    EXPECT_EQ(periods.GetLastDay(periods.GetPeriodCount() - 1), Day(2024, 12, 31));
    // From the model: its presentations, no employee.
    EXPECT_EQ(doc.GetEmployeeCount(), 0);
    int presentations = 0;
    for (int slot = 0; slot < CDuzazoreDoc::kPresentationSlots; ++slot)
        presentations += doc.GetPresentation(slot) != nullptr;
    EXPECT_GT(presentations, 0);
    app.ExitInstance();
}

// A division chosen builds the year's periods anew; Cancel makes nothing.
TEST_F(NewFileTest, PeriodsChosenAndCancel)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({}));
    platform::ScriptedUi script;
    script.ExpectDialog(CNewDuzazoreState::kTemplate, platform::kCancel);
    Scripted(script, [&] { app.New(); });
    EXPECT_EQ(app.MainFrame()->ActiveFrame(), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(m_folder));

    script.ExpectDialog(CNewDuzazoreState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CNewDuzazoreState&>(s);
        state.m_periodLayout = CPeriodTable::kThirteenMonths;
    });
    Scripted(script, [&] { app.New(); });
    ASSERT_NE(app.MainFrame()->ActiveFrame(), nullptr);
    CDuzazoreDoc& doc = app.MainFrame()->ActiveFrame()->GetDocument();
    EXPECT_EQ(doc.GetPathName(), m_folder + "Salaires 2025.sal6");
    EXPECT_EQ(doc.GetPeriods().GetPeriodCount(), 13);
    app.ExitInstance();
}

// "Nouve&lle année...": the next year's name and year proposed, the data
// kept; the file made carries the employees over and opens.
TEST_F(NewFileTest, NewYearCarriesTheEmployeesOver)
{
    const std::string path = YearFile("paie 2025", 2025, 3);
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    CMainFrame* main = app.MainFrame();
    ASSERT_NE(main->ActiveFrame(), nullptr);
    platform::ScriptedUi script;
    script.ExpectDialog(CNewYearState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& state = dynamic_cast<CNewYearState&>(s);
        CNewYearDlg window(state);
        window.show();
        EXPECT_EQ(window.findChild<QLineEdit*>("260")->text().toStdString(), m_folder + "paie 2026.sal6");
        EXPECT_EQ(window.findChild<QSpinBox*>("1171")->value(), 2026);
        EXPECT_TRUE(window.findChild<QCheckBox*>("901")->isChecked());
        Grab(window, "template-179");
        // Without a name "Créer" waits.
        auto* create = window.findChild<QPushButton*>("1");
        window.findChild<QLineEdit*>("260")->setText(QString::fromStdString(m_folder + " .sal6"));
        EXPECT_FALSE(create->isEnabled());
        window.findChild<QLineEdit*>("260")->setText(QString::fromStdString(m_folder));
        EXPECT_FALSE(create->isEnabled());
        window.findChild<QLineEdit*>("260")->setText(QString::fromStdString(m_folder + "paie 2026"));
        EXPECT_TRUE(create->isEnabled());
        create->click();
    });
    // The old year stays open behind the new one, and the clerk is told.
    script.ExpectMessage(kOldYearStaysOpen, platform::kOk);
    Scripted(script, [&] { ASSERT_TRUE(main->Execute(kNewYear)); });
    EXPECT_EQ(main->MdiArea()->subWindowList().size(), 2);
    ASSERT_NE(main->ActiveFrame(), nullptr);
    CDuzazoreDoc& made = main->ActiveFrame()->GetDocument();
    EXPECT_EQ(made.GetPathName(), m_folder + "paie 2026.sal6");
    EXPECT_EQ(made.GetYear(), 2026);
    EXPECT_EQ(made.GetEmployeeCount(), 3);
    app.ExitInstance();
}

// In the suite the next year's file is named by the suite after a
// question; once it exists the command waits.
TEST_F(NewFileTest, SuiteNewYearAsksAndThenWaits)
{
    CDocumentContext::Get().suiteMode = true;
    CDocumentContext::Get().extension = ".sal6-vk";
    // The suite mode's own settings name the same working folder.
    CAppProfile::SetSuiteMode(true);
    ASSERT_TRUE(CAppProfile::WriteString(CAppProfile::kSettings, "WorkingDir", m_folder));
    const std::string path = YearFile("Rozizuze 2025", 2025, 3);
    ASSERT_EQ(path, m_folder + "Rozizuze 2025.sal6-vk");
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    CMainFrame* main = app.MainFrame();
    platform::ScriptedUi script;
    script.ExpectMessage(40207, platform::kNo);
    Scripted(script, [&] { ASSERT_TRUE(main->Execute(kNewYear)); });
    EXPECT_FALSE(std::filesystem::exists(m_folder + "Rozizuze 2026.sal6-vk"));
    script.ExpectMessage(40207, platform::kYes);
    script.ExpectMessage(kOldYearStaysOpen, platform::kOk);
    Scripted(script, [&] { ASSERT_TRUE(main->Execute(kNewYear)); });
    ASSERT_NE(main->ActiveFrame(), nullptr);
    EXPECT_EQ(main->ActiveFrame()->GetDocument().GetPathName(), m_folder + "Rozizuze 2026.sal6-vk");
    EXPECT_EQ(main->ActiveFrame()->GetDocument().GetEmployeeCount(), 3);
    ASSERT_NE(app.OpenDocumentFile(path), nullptr);
    EXPECT_EQ(main->ActiveFrame()->GetDocument().GetPathName(), path);
    EXPECT_FALSE(main->Execute(kNewYear));
    app.ExitInstance();
}

// The model choice is the maker's: one model hides the second choice,
// the choice made is kept, Cancel keeps it too.
TEST_F(NewFileTest, MakerChoosesTheModel)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({}));
    const std::string standard = CDocumentContext::Get().modelPath;
    EXPECT_EQ(CDuzazoreApp::GetModelFileName(), standard);
    CDocumentContext::Get().makerMode = true;
    platform::ScriptedUi script;
    script.ExpectDialog(CModelChoiceState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& state = dynamic_cast<CModelChoiceState&>(s);
        CModelChoiceDlg window(state);
        window.show();
        EXPECT_FALSE(window.findChild<QRadioButton*>("401")->isVisible());
        EXPECT_TRUE(window.findChild<QRadioButton*>("400")->isChecked());
        window.findChild<QRadioButton*>("402")->click();
        Grab(window, "template-259");
    });
    std::string chosen;
    Scripted(script, [&] { chosen = CDuzazoreApp::GetModelFileName(); });
    EXPECT_EQ(chosen, "");
    // The installation's second model, shown; Cancel keeps "none".
    const std::string second = m_folder + "modele7-ge.sal6";
    std::filesystem::copy_file(standard, second);
    const char* setup = "Software\\Norvale\\Tobrin Rozizuze\\Setup";
    platform::Registry::CreateKey(platform::RegRoot::LocalMachine, setup);
    ASSERT_TRUE(
        platform::Registry::SetString(platform::RegRoot::LocalMachine, setup, "NorvaleModel", second));
    script.ExpectDialog(CModelChoiceState::kTemplate, platform::kCancel, [&](platform::DialogState& s) {
        auto& state = dynamic_cast<CModelChoiceState&>(s);
        EXPECT_EQ(state.m_second, second);
        EXPECT_EQ(state.m_checked, CModelChoiceState::kNone);
        state.m_checked = CModelChoiceState::kAlternative;
    });
    script.ExpectDialog(CModelChoiceState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        dynamic_cast<CModelChoiceState&>(s).m_checked = CModelChoiceState::kAlternative;
    });
    Scripted(script, [&] {
        EXPECT_EQ(CDuzazoreApp::GetModelFileName(), "");
        EXPECT_EQ(CDuzazoreApp::GetModelFileName(), second);
    });
    // Without the second model its choice falls back to the standard one.
    std::filesystem::remove(second);
    script.ExpectDialog(CModelChoiceState::kTemplate, platform::kCancel);
    Scripted(script, [&] { EXPECT_EQ(CDuzazoreApp::GetModelFileName(), standard); });
    app.ExitInstance();
}

}  // namespace
