// The rules the installer's windows apply, without the windows.
#include <gtest/gtest.h>

#include <map>

#include "install/CInstallMessages.h"
#include "install/pages/CAgreementPageState.h"
#include "install/pages/CBackdropState.h"
#include "install/pages/CFolderPageState.h"
#include "install/pages/CLanguageState.h"
#include "install/pages/CLastPageState.h"
#include "install/pages/CPersonalizePageState.h"
#include "install/pages/CPreviousInstallPageState.h"
#include "install/pages/CProgressState.h"
#include "install/pages/CSuccessPageState.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

CInstallMessages French()
{
    CInstallMessages messages;
    messages.Load('F');
    return messages;
}

TEST(PageStatesTest, BackdropBandsDarkenDownwards)
{
    CBackdropState backdrop;
    const std::vector<BackdropBand> bands = backdrop.Bands(600);
    ASSERT_EQ(bands.size(), 60u);
    for (size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i].top, static_cast<int>(i) * 10);
        EXPECT_EQ(bands[i].bottom - bands[i].top, 10);
    }
    EXPECT_EQ(bands.front().blue, 255);
    EXPECT_EQ(bands.back().blue, 5);
    EXPECT_EQ(bands.back().red, 0);
    EXPECT_TRUE(backdrop.Bands(9).empty());
    backdrop.red = 200;
    EXPECT_EQ(backdrop.Bands(20)[1].red, 100);
    EXPECT_EQ(CBackdropState::TitleSize(800), 45);
    EXPECT_EQ(CBackdropState::TitleSize(640), 32);
}

TEST(PageStatesTest, BackgroundIsTheLargestPictureThatFits)
{
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"/set/640.bmp", {640, 480}}, {"/set/800.bmp", {800, 600}}, {"/set/1024.png", {1024, 768}}};
    const CBackdropState::SizeReader reader = [&](const std::string& path, int& w, int& h) {
        const auto it = sizes.find(path);
        if (it == sizes.end())
            return false;
        w = it->second.first;
        h = it->second.second;
        return true;
    };
    CBackdropState backdrop;
    backdrop.ChooseBackground({"640.bmp", "800.bmp", "1024.png"}, "/set", 800, 600, reader);
    EXPECT_EQ(backdrop.background, "/set/800.bmp");
    // Nothing fits: the first; an unreadable file is never the better one.
    backdrop.ChooseBackground({"1024.png", "missing.bmp"}, "/set/", 320, 200, reader);
    EXPECT_EQ(backdrop.background, "/set/1024.png");
    backdrop.ChooseBackground({}, "/set", 800, 600, reader);
    EXPECT_EQ(backdrop.background, "/set/1024.png");
}

TEST(PageStatesTest, BrowseAppendsTheProgramFolderUnlessChosen)
{
    const CInstallMessages messages = French();
    CFolderPageState page(messages);
    page.defaultFolder = "/opt/Norvale/Salaires";
    page.folder = "/opt/Norvale/Salaires";
    EXPECT_EQ(page.BrowseStart(), "/opt/Norvale");
    struct Case {
        const char* chosen;
        const char* folder;
    } cases[] = {
        {"/home/anne/SALAIRES", "/home/anne/SALAIRES"},
        {"/home/anne/salaires-2026", "/home/anne/salaires-2026"},  // its name cut to the length
        {"/home/anne", "/home/anne/Salaires"},
        {"/home/anne/", "/home/anne/Salaires"},
        {"/", "/Salaires"},
    };
    for (const Case& c : cases) {
        page.Browsed(c.chosen);
        EXPECT_EQ(page.folder, c.folder) << c.chosen;
    }
    // OK follows the driver's folder check.
    std::string checked;
    page.folderCheck = [&checked](const std::string& folder) {
        checked = folder;
        return folder != "/refused";
    };
    EXPECT_TRUE(page.Accept());
    EXPECT_EQ(checked, "/Salaires");
    page.folder = "/refused";
    EXPECT_FALSE(page.Accept());
}

TEST(PageStatesTest, AgreementSuccessLastAndPreviousPageRules)
{
    const CInstallMessages messages = French();
    CAgreementPageState agreement(messages);
    agreement.lines = {"Premier", "", "Second"};
    EXPECT_EQ(agreement.Text(), "\r\nPremier\r\n\r\nSecond");
    EXPECT_TRUE(agreement.YesEnabled(false));
    agreement.confirmation = "J'accepte";
    EXPECT_FALSE(agreement.YesEnabled(false));
    EXPECT_TRUE(agreement.YesEnabled(true));

    CSuccessPageState success(messages);
    success.desktopLines = {"Raccourci", "Nom", "/opt/a", "$"};
    success.launchLines = {"Lancer", "/opt/a", "x"};
    EXPECT_EQ(success.DesktopBox(), "Raccourci");
    EXPECT_EQ(success.LaunchBox(), "");  // three texts: hidden
    success.desktopLines.resize(3);
    success.launchLines.resize(2);
    EXPECT_EQ(success.DesktopBox(), "");
    EXPECT_EQ(success.LaunchBox(), "Lancer");

    CLastPageState last(messages);
    EXPECT_EQ(last.Address(), "");
    EXPECT_FALSE(last.ButtonShown());
    last.webAddress = "www.norvale.ch/maj";
    EXPECT_EQ(last.Address(), "http://www.norvale.ch/maj");
    EXPECT_TRUE(last.ButtonShown());

    // An update keeps the user's files: a warning only where the script gives one.
    CPreviousInstallPageState previous(messages);
    EXPECT_FALSE(previous.WarningShown());
    previous.warning = "Les anciens modèles seront supprimés.";
    EXPECT_TRUE(previous.WarningShown());
    previous.choice = CPreviousInstallPageState::kElsewhere;
    EXPECT_FALSE(previous.WarningShown());
}

TEST(PageStatesTest, LanguageLineTwelveGivesTheTexts)
{
    CLanguageState none({"7,D,Deutsch,OK,Abbrechen,Sprache,Wählen", "9,E,English,OK,Cancel,Language,Choose"});
    EXPECT_EQ(none.caption, "");
    EXPECT_EQ(none.okText, "");
    EXPECT_EQ(none.selected, 0);
    EXPECT_EQ(none.names, (std::vector<std::string>{"Deutsch", "English"}));
    EXPECT_EQ(none.chosen, 'F');
    none.Ok();
    EXPECT_EQ(none.chosen, 'D');

    CLanguageState french(
        {"7,D,Deutsch,OK,Abbrechen,Sprache,Wählen", "12,F,Français,OK,Annuler,Langue,Choisissez"});
    EXPECT_EQ(french.selected, 1);
    EXPECT_EQ(french.cancelText, "Annuler");
    EXPECT_EQ(french.caption, "Langue");
    EXPECT_EQ(french.prompt, "Choisissez");
    french.selected = 0;
    french.Ok();
    EXPECT_EQ(french.chosen, 'D');
    french.Cancel();
    EXPECT_EQ(french.chosen, 0);
}

TEST(PageStatesTest, ProgressSendsEachChangeOnce)
{
    const CInstallMessages messages = French();
    CProgressState progress(messages);
    progress.Show();
    EXPECT_EQ(TestUi().Views(), std::vector<int>{130});
    progress.SetPercent(150);
    EXPECT_EQ(progress.percent, 100);
    progress.SetPercent(-5);
    EXPECT_EQ(progress.percent, 0);
    const int before = progress.Updates();
    progress.SetPercent(40);
    progress.SetPercent(40);
    EXPECT_EQ(progress.Updates(), before + 1);
    progress.SetFile("salaires", 40021);
    EXPECT_EQ(progress.fileText, "Copie le fichier \n  salaires");
    progress.SetFile("/opt/App/MODELE6.SAL6", 40021);
    EXPECT_EQ(progress.fileText, "Copie le fichier \n  MODELE6.SAL6");
    progress.SetFolder("/opt/App");
    EXPECT_EQ(progress.folderText, "dans le dossier \n  /opt/App");
    progress.SetFolder("");
    EXPECT_EQ(progress.folderText, "");
    progress.SetStatus(40022);
    EXPECT_EQ(progress.fileText, "Création des raccourcis");
    progress.Hide();
    EXPECT_FALSE(progress.Shown());
}

TEST(PageStatesTest, QuitQuestionOnCancel)
{
    const CInstallMessages messages = French();
    const CFolderPageState page(messages);
    TestUi().ExpectMessage(40020, platform::kNo).ExpectMessage(40020, platform::kYes);
    EXPECT_FALSE(page.AskQuit());
    EXPECT_TRUE(page.AskQuit());
    EXPECT_EQ(TestUi().Boxes().back().defaultButton, 1);
}

TEST(PageStatesTest, NameCheck)
{
    const CInstallMessages messages = French();
    struct Case {
        const char* name;
        bool accepted;
    } cases[] = {
        {"Anne Muller", true},    {"Müller", true},        {"Anne", false},     {"Anne.", false},
        {"A-1-2-3-4", false},     {"Anne 123", true},      {"Jo 12345", false}, {"Les amis de Tobrin", false},
        {"Compta Muller", false}, {"Émile Zürcher", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPersonalizePageState::NameAccepted(c.name, messages), c.accepted) << c.name;
}

}  // namespace
