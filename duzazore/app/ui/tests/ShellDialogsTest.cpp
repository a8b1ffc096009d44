// The small dialogs of the program's shell through their commands: the
// file's properties and the document's update messages.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <cstdlib>
#include <filesystem>

#include "duzazore/app/CAboutState.h"
#include "duzazore/app/CFilePropState.h"
#include "duzazore/app/ui/CAboutDlg.h"
#include "duzazore/app/CSupportMsgState.h"
#include "duzazore/app/ui/CSupportMsgDlg.h"
#include "duzazore/app/ui/CDuzazoreApp.h"
#include "duzazore/app/ui/CDuzazoreFrame.h"
#include "duzazore/app/ui/CFilePropDlg.h"
#include "duzazore/app/ui/CMainFrame.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CFilePasswords.h"
#include "kestrom/KestromClock.h"
#include "kestrom/RegistryStrings.h"
#include "platform/NamedMutex.h"
#include "platform/Registry.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/app/ui/tests/SilentUiTest.h"
#include "platform/ScriptedUi.h"
#include "platform/SilentUi.h"
#include "testsupport/TestRoot.h"

namespace {

constexpr int kFileProperties = 32833;
constexpr int kUpdateMessages = 32864;
constexpr int kSupportMessages = 32853;

void Grab(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("SALAIRES_GRAB"))
        window.grab().save(QString(folder) + "/" + name + ".png");
}

// Three employees and 14 salaries: the first paid in 13 periods, the
// second in one.
std::string WriteDocument()
{
    LangInitModules();
    CDuzazoreDoc doc;
    docbuild::AddSpecialItems(doc);
    int32_t yearStart = 0;
    DateToDayNumber(2026, 1, 1, yearStart);
    doc.GetPeriods().ResetPeriods(1, yearStart);
    CValueSet* a = docbuild::AddEmployee(doc, 1, "Muller", "Anne");
    CValueSet* b = docbuild::AddEmployee(doc, 2, "Rochat", "Paul");
    docbuild::AddEmployee(doc, 3, "Zbinden", "Eva");
    const rub::FieldId shown = docbuild::Special(rub::kSpecialSalaryShown);
    for (int p = 0; p < 13; ++p)
        a->SetValue(Fract64(123450, 2), shown, p, 0);
    b->SetValue(Fract64(100000, 2), shown, 2, 0);
    doc.SetFileVersion(7, 1, 69);
    const std::string folder = norvale::testing::TestRoot() + "/dossier paie/";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "paie.sal6";
    EXPECT_TRUE(doc.SaveFile(path));
    return path;
}

class ShellDialogsTest : public SilentUiTest {
protected:
    void SetUp() override
    {
        platform::SetUi(&m_silent);
        KestromClock::Set([] { return LocalTime{2026, 3, 5, 14, 7, 9}; });
    }
    void TearDown() override
    {
        KestromClock::Set({});
        CDocumentContext::Get().Reset();
        platform::SetUi(nullptr);
    }
};

TEST_F(ShellDialogsTest, FilePropertiesShowTheCountsAndOpenTheFolder)
{
    const std::string path = WriteDocument();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    CMainFrame* main = app.MainFrame();
    ASSERT_NE(main->ActiveFrame(), nullptr);
    platform::ScriptedUi script;
    script.ExpectDialog(CFilePropState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& state = dynamic_cast<CFilePropState&>(s);
        CFilePropDlg window(state);
        window.show();
        auto field = [&](int id) {
            return window.findChild<QLabel*>(QString::number(id))->text().toStdString();
        };
        EXPECT_EQ(field(CFilePropState::kName), "paie.sal6");
        EXPECT_EQ(field(CFilePropState::kFolder), norvale::testing::TestRoot() + "/dossier paie/");
        EXPECT_EQ(field(CFilePropState::kEmployees), "3");
        EXPECT_EQ(field(CFilePropState::kSalaries), "14");
        EXPECT_EQ(field(CFilePropState::kGeneratedWith), "Tobrin Rozizuze 7.1.069");
        // The French long date: "mardi 15 décembre 2026 10:04:05".
        EXPECT_TRUE(QRegularExpression("^[a-z]+ \\d{1,2} \\S+ \\d{4} \\d\\d:\\d\\d:\\d\\d$")
                        .match(QString::fromStdString(field(CFilePropState::kDate)))
                        .hasMatch())
            << field(CFilePropState::kDate);
        Grab(window, "template-187");
        window.findChild<QPushButton*>("1025")->click();
    });
    script.ExpectOpen("/dossier paie/");
    Scripted(script, [&] { ASSERT_TRUE(main->Execute(kFileProperties)); });
    // A file without update messages has none to show.
    EXPECT_FALSE(main->Execute(kUpdateMessages));
    app.ExitInstance();
}

// The maker's notes: an internal note goes in front of the history with
// the initials and the time; a public comment must name its language; the
// maker mode only where its master setting exists.
TEST_F(ShellDialogsTest, SupportMessagesAddNotesAndSwitchTheMakerMode)
{
    const std::string path = WriteDocument();
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({path}));
    CMainFrame* main = app.MainFrame();
    CDuzazoreDoc& doc = main->ActiveFrame()->GetDocument();
    doc.SetHistory("[Mise a jour 7.1]\r\n");
    platform::Registry::CreateKey(platform::RegRoot::CurrentUser, CSupportMsgState::kInitialsKey);
    platform::Registry::SetString(platform::RegRoot::CurrentUser, CSupportMsgState::kInitialsKey,
                                  CSupportMsgState::kInitialsValue, "AB");
    platform::ScriptedUi script;
    script.ExpectDialog(CSupportMsgState::kTemplate, platform::kCancel, [&](platform::DialogState& s) {
        auto& state = dynamic_cast<CSupportMsgState&>(s);
        CSupportMsgDlg window(state);
        window.show();
        EXPECT_EQ(window.findChild<QLineEdit*>("263")->text(), "AB");
        EXPECT_FALSE(window.findChild<QPushButton*>("1")->isEnabled());
        window.findChild<QPlainTextEdit*>("262")->setPlainText("note interne");
        window.findChild<QPlainTextEdit*>("261")->setPlainText("sans langue");
        Grab(window, "template-1652");
        // The public comment without its language keeps the dialog open.
        window.findChild<QPushButton*>("2")->click();
        EXPECT_TRUE(window.isVisible());
        window.findChild<QPlainTextEdit*>("261")->setPlainText("");
        window.findChild<QPushButton*>("2")->click();
        EXPECT_FALSE(window.isVisible());
    });
    script.ExpectMessage(CSupportMsgState::kTemplate * 100000 + CSupportMsgState::kMsgLanguage);
    Scripted(script, [&] { ASSERT_TRUE(main->Execute(kSupportMessages)); });
    EXPECT_EQ(doc.GetHistory(), "<AB 2026/03/05 14:07:09>\r\nnote interne\r\n\r\n[Mise a jour 7.1]\r\n");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(CDocumentContext::Get().makerMode);

    // With the master setting the maker's button ends in the maker mode;
    // a public comment with its language is kept.
    const char* setup = "Software\\Norvale\\Tobrin Rozizuze\\Setup";
    platform::Registry::CreateKey(platform::RegRoot::LocalMachine, setup);
    platform::Registry::SetString(platform::RegRoot::LocalMachine, setup, "MasterPassword",
                                  CFilePasswords::StoredForm("MAITRE"));
    script.ExpectDialog(CSupportMsgState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        auto& state = dynamic_cast<CSupportMsgState&>(s);
        EXPECT_TRUE(state.MakerAllowed());
        state.m_public = "F:Taux 2026 repris";
        EXPECT_TRUE(state.Save(KestromClock::Now()));
    });
    Scripted(script, [&] { ASSERT_TRUE(main->Execute(kSupportMessages)); });
    EXPECT_EQ(doc.GetHistory().rfind("[AB 2026/03/05 14:07:09]\r\nF:Taux 2026 repris\r\n\r\n<AB", 0), 0u);
    EXPECT_TRUE(CDocumentContext::Get().makerMode);
    app.ExitInstance();
}

// The about box names the program, its versions and the maker's site.
TEST_F(ShellDialogsTest, AboutBox)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({}));
    platform::ScriptedUi script;
    script.ExpectDialog(CAboutState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
        CAboutDlg window(dynamic_cast<CAboutState&>(s));
        window.show();
        auto text = [&](int id) {
            return window.findChild<QLabel*>(QString::number(id))->text().toStdString();
        };
        EXPECT_EQ(text(CAboutState::kProduct), "Tobrin Rozizuze 7");
        EXPECT_EQ(text(CAboutState::kVersion), "Version 7.1.069");
        EXPECT_EQ(text(CAboutState::kCompatible), "Fichiers compatibles avec la version 7.1.41");
        EXPECT_EQ(text(CAboutState::kLink).rfind("https://", 0), 0u);
        Grab(window, "template-100");
    });
    Scripted(script, [&] { ASSERT_TRUE(app.MainFrame()->Execute(57664)); });
    app.ExitInstance();
}

// The web commands: the maker's site in the browser; the questions page
// only in French; no second assistance while the program runs.
TEST_F(ShellDialogsTest, WebCommands)
{
    CDuzazoreApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* main = app.MainFrame();
    platform::ScriptedUi script;
    script.ExpectOpen("https://").ExpectOpen("https://");
    Scripted(script, [&] {
        EXPECT_TRUE(main->Execute(32862));
        EXPECT_TRUE(main->Execute(32863));
    });
    {
        platform::NamedMutex running("NorvaleIlvanterSemaphore");
        ASSERT_TRUE(running.TryLockFor(0));
        EXPECT_FALSE(main->Execute(32856));
    }
    ASSERT_TRUE(main->Execute(32974));
    EXPECT_FALSE(main->Execute(32863));
    std::function<bool(const QList<QAction*>&)> listed = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions)
            if (action->objectName() == "32863" || (action->menu() && listed(action->menu()->actions())))
                return true;
        return false;
    };
    EXPECT_FALSE(listed(main->menuBar()->actions()));
    ASSERT_TRUE(main->Execute(32975));
    EXPECT_TRUE(listed(main->menuBar()->actions()));
    app.ExitInstance();
}

}  // namespace
