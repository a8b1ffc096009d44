// The program's windows offscreen: the main dialog with a list, with one
// program and resized, the download, the problem dialog, the About box, the
// formatted text, and a clerk's whole path against a loopback server.
#include <QApplication>
#include <QComboBox>
#include <QShortcut>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ilvanter/CAssistApp.h"
#include "ilvanter/CAssistState.h"
#include "ilvanter/CDownloadState.h"
#include "ilvanter/CDownloadTarget.h"
#include "ilvanter/CNetProblemState.h"
#include "ilvanter/net/CHttpClient.h"
#include "ilvanter/net/tests/AssistSite.h"
#include "ilvanter/ui/AssistText.h"
#include "ilvanter/ui/CAboutDlg.h"
#include "ilvanter/ui/CAssistDlg.h"
#include "ilvanter/ui/CDownloadDlg.h"
#include "ilvanter/ui/CHtmlStatic.h"
#include "ilvanter/ui/CNetProblemDlg.h"
#include "platform/NamedMutex.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestUi.h"

using namespace ilvanter;
using namespace ilvanter::testing;
using norvale::testing::TestUi;

namespace {

const std::string kScript = "#!/bin/sh\necho ran > \"$NORVALE_ROOT/marker\"\n";

// With NORVALE_SHOTS naming a folder, each window is saved there as a
// picture, to look at it as a user would.
void Shot(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("NORVALE_SHOTS"))
        window.grab().save(QString(folder) + "/" + name + ".png");
}

template <class T> T* Control(QWidget& dialog, int id)
{
    return dialog.findChild<T*>(QString::number(id));
}

std::map<int, Program> OneAndThree()
{
    return {{1, {"prog/one.sh", "Programme un", kScript}},
            {2, {"prog/two.sh", "Programme deux", kScript, false}},
            {3, {"prog/three.sh", "Programme trois", kScript}}};
}

const char* const kWelcome =
    "<html>\n<body>\n<CENTER><FONT SIZE=\"5\" COLOR=\"Navy\"><B>Bienvenue chez Norvale</B></FONT></CENTER><BR>\n"
    "<p>Votre interlocuteur vous guide pendant l'intervention &agrave; distance. Choisissez le logiciel "
    "qu'il vous indique, puis acceptez les conditions ci-dessous.</p><BR>\n"
    "<HR>\n<I>Conditions :</I> le logiciel est t&eacute;l&eacute;charg&eacute;, v&eacute;rifi&eacute; et "
    "lanc&eacute; sur votre ordinateur.<BR>\n"
    "Aide : <A HREF=\"https://norvale.example/aide\">norvale.example/aide</A>\n</body>\n</html>\n";

HttpSourceFactory Factory(const LoopbackServer& server)
{
    const uint16_t port = server.Port();
    return [port] { return std::make_unique<CHttpClient>(ServerAddress{"127.0.0.1", port}, 2000); };
}

class AssistWindowsTest : public ::testing::Test {
protected:
    // The main dialog's state loaded from the site, in a language.
    std::unique_ptr<CAssistState> Loaded(char language, const std::map<int, Program>& programs,
                                         const std::string& extra = std::string())
    {
        AssistTexts().SetLanguage(language);
        const std::string path =
            language == 'D' ? "/Quarnetixconfig/config-d.txt" : "/Quarnetixconfig/config-f.txt";
        site.ServeAll(programs, extra, kWelcome);
        site.ServeConfig(AssistSite::ConfigFor(programs, extra, kWelcome), path);
        AssistOptions options;
        options.language = language;
        auto state = std::make_unique<CAssistState>(options, Factory(site.server));
        EXPECT_TRUE(state->LoadConfiguration());
        return state;
    }

    AssistSite site;
};

}  // namespace

TEST_F(AssistWindowsTest, MainDialogWithAList)
{
    for (char language : {'F', 'D'}) {
        auto state = Loaded(language, OneAndThree());
        CAssistDlg dialog(*state);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(),
                  language == 'D' ? "Norvale Internet Fernwartung" : "Ilvanter Norvale");
        auto* list = Control<QComboBox>(dialog, 1008);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisible());
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->itemText(1), "Programme trois");
        EXPECT_TRUE(Control<QLabel>(dialog, 1007)->isVisible());
        EXPECT_TRUE(Control<QPushButton>(dialog, 1003)->isEnabled());
        list->setCurrentIndex(-1);
        EXPECT_FALSE(Control<QPushButton>(dialog, 1003)->isEnabled()) << "nothing chosen, nothing to accept";
        list->setCurrentIndex(1);
        EXPECT_EQ(state->selected, 1);
        TestUi().ExpectHelp(language == 'D' ? "/help/de/help/book_assist.htm"
                                            : "/help/fr/help/book_assist.htm");
        emit dialog.findChild<QShortcut*>("F1")->activated();
        Shot(dialog, language == 'D' ? "102-list-de" : "102-list-fr");
    }
}

TEST_F(AssistWindowsTest, MainDialogWithOneProgramCentresItsButtons)
{
    for (char language : {'F', 'D'}) {
        auto state = Loaded(language, {{1, {"prog/one.sh", "Programme un", kScript}}});
        CAssistDlg dialog(*state);
        dialog.show();
        QApplication::processEvents();
        EXPECT_FALSE(Control<QComboBox>(dialog, 1008)->isVisible());
        EXPECT_FALSE(Control<QLabel>(dialog, 1007)->isVisible());
        for (int id : {1003, 2}) {
            QPushButton* button = Control<QPushButton>(dialog, id);
            EXPECT_NEAR(button->x(), (dialog.width() - button->width()) / 2, 1) << id;
        }
        Shot(dialog, language == 'D' ? "102-one-de" : "102-one-fr");
    }
}

TEST_F(AssistWindowsTest, MainDialogSizedByTheConfiguration)
{
    auto state = Loaded('F', OneAndThree(),
                        "windowwidth=760\r\nwindowheight=580\r\naccepttext=J'accepte\\net je lance\r\n");
    CAssistDlg dialog(*state);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.width(), 760);
    EXPECT_EQ(dialog.height(), 580);
    EXPECT_EQ(Control<QPushButton>(dialog, 1003)->text(), "J'accepte\net je lance");
    EXPECT_GT(Control<CHtmlStatic>(dialog, 1006)->height(), 380) << "the growth goes to the text";
    Shot(dialog, "102-resized");
}

TEST_F(AssistWindowsTest, CountdownCancelsInTheBackground)
{
    auto state = Loaded('F', OneAndThree());
    CAssistDlg dialog(*state);
    dialog.show();
    for (int tick = 0; tick < 121; ++tick)
        dialog.CountdownTick(false);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(AssistWindowsTest, DownloadDialogShowsBlocks)
{
    site.server.Serve("/p.bin", {200, std::string(45000, 'p')});
    CHttpClient client({"127.0.0.1", site.server.Port()}, 2000);
    ASSERT_TRUE(client.Connect());
    ASSERT_EQ(client.Open("/p.bin"), HttpOpen::Ok);
    CDownloadTarget target;
    ASSERT_TRUE(target.Create("p.bin"));
    CDownloadState state(client, target);
    CDownloadDlg dialog(state);
    dialog.show();
    dialog.Step();
    auto* progress = Control<QProgressBar>(dialog, 1004);
    EXPECT_EQ(progress->maximum(), 2);
    EXPECT_EQ(progress->value(), 1);
    Shot(dialog, "129-download");
    dialog.Step();
    dialog.Step();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(AssistWindowsTest, ProblemAndAboutDialogs)
{
    for (char language : {'F', 'D'}) {
        AssistTexts().SetLanguage(language);
        CNetProblemState problem(120);
        CNetProblemDlg dialog(problem);
        dialog.show();
        EXPECT_EQ(Control<QLabel>(dialog, 1007)->text(), AssistText(120));
        Shot(dialog, language == 'D' ? "131-de" : "131-fr");
        QTest::mouseClick(Control<QPushButton>(dialog, 2), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << "Details leaves as Cancel does";
    }
    AssistTexts().SetLanguage('F');
    CAboutDlg about;
    about.show();
    Shot(about, "100-about");
}

TEST_F(AssistWindowsTest, FormattedTextWithEveryTag)
{
    CHtmlStatic control;
    control.resize(560, 300);
    control.show();
    control.SetText(
        "<CENTER><FONT SIZE=\"6\" COLOR=\"#000080\" FACE=\"DejaVu Serif, Times\">Titre centr&eacute;</FONT></CENTER><BR>"
        "<B>gras</B> <I>italique</I> <U>soulign&eacute;</U> <STRIKE>barr&eacute;</STRIKE> "
        "H<SUB>2</SUB>O x<SUP>2</SUP> <BIG>grand</BIG> <SMALL>petit</SMALL> <CODE>code fixe</CODE><BR>"
        "<FONT COLOR=\"255,0,0\">rouge</FONT> <FONT BGCOLOR=\"Yellow\">fond jaune</FONT> "
        "<FONT COLOR=\"Green\" SIZE=\"2\">petit vert</FONT> &lt;P&gt; &copy; &euro; &trade; &nbsp;<P>texte<HR SIZE=4>"
        "Un lien : <A HREF=\"https://norvale.example/\">norvale.example</A> et la suite d'un texte assez long "
        "pour passer &agrave; la ligne suivante dans ce contr&ocirc;le.<HR>");
    control.grab();  // a paint lays the text out
    Shot(control, "1006-every-tag");
    const std::vector<HtmlLink>& links = control.Layout().Links();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_TRUE(
        QRect(0, 0, 560, 300)
            .contains(QRect(links[0].rect.left, links[0].rect.top, links[0].rect.right - links[0].rect.left,
                            links[0].rect.bottom - links[0].rect.top)));
    TestUi().ExpectOpen("https://norvale.example/");
    const QPoint inside((links[0].rect.left + links[0].rect.right) / 2,
                        (links[0].rect.top + links[0].rect.bottom) / 2);
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, inside);
}

TEST_F(AssistWindowsTest, AClerksPath)
{
    site.ServeAll(OneAndThree(), std::string(), kWelcome);
    TestUi().ExpectDialog(CAssistState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& state = dynamic_cast<CAssistState&>(s);
        CAssistDlg dialog(state);
        dialog.show();
        auto* text = Control<CHtmlStatic>(dialog, 1006);
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->Layout().Text().find("Bienvenue chez Norvale"), std::string::npos);
        Control<QComboBox>(dialog, 1008)->setCurrentIndex(1);
        QTest::mouseClick(Control<QPushButton>(dialog, 1003), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    TestUi().ExpectDialog(CDownloadState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& download = dynamic_cast<CDownloadState&>(s);
        CDownloadDlg dialog(download);
        dialog.show();
        while (dialog.isVisible())
            dialog.Step();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    TestUi().ExpectStart("three.sh");
    EXPECT_EQ(CAssistApp().Run({"-FRA"}, Factory(site.server)), 0);
    EXPECT_EQ(site.server.Requests().back(), "/prog/three.sh");
    EXPECT_EQ(norvale::testing::ReadFileBytes(platform::NorvaleRoot() + "/marker"), "ran\n");
    platform::NamedMutex marker(CAssistApp::kSemaphore);
    EXPECT_TRUE(marker.TryLockFor(0)) << "the lock is free once the program ended";
    for (const auto& entry : std::filesystem::directory_iterator(platform::PrivateTempFolder()))
        EXPECT_EQ(entry.path().filename().string().rfind("ilvanter-", 0), std::string::npos) << entry.path();
}
