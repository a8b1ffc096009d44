#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kestrom/CKestromApp.h"
#include "kestrom/HelpDriver.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

void WriteTable(const std::string& folder, char letter, const std::string& version)
{
    std::ofstream(folder + "/strings-" + letter + ".txt") << "101\t" << version << "\n27100006\t&Yes\n";
}

class KestromLangHelpTest : public ::testing::Test {
protected:
    void SetUp() override { CKestromApp::Get().Reset(); }
    void TearDown() override { CKestromApp::Get().Reset(); }
};

TEST_F(KestromLangHelpTest, GermanTableOfTheProgramFolderIsAccepted)
{
    EXPECT_EQ(CKestromApp::Get().Language(), 'F');
    EXPECT_EQ(KestromString(27100006), "&Oui");
    KestromSetLang(1);
    EXPECT_EQ(CKestromApp::Get().Language(), 'D');
    EXPECT_EQ(KestromString(27100006), "&Ja");
    EXPECT_EQ(KestromString(101), "KESTROM-1.4");
    KestromSetLang(0);
    EXPECT_EQ(CKestromApp::Get().Language(), 'F');
    EXPECT_EQ(KestromString(27100006), "&Oui");
}

TEST_F(KestromLangHelpTest, MissingOrOtherVersionTablesLeaveFrench)
{
    const std::string folder = norvale::testing::MakeTestFolder("tables");
    WriteTable(folder, 'F', "KESTROM-1.4");
    WriteTable(folder, 'E', "KESTROM-1.4");
    WriteTable(folder, 'I', "KESTROM-1.3");
    CKestromApp::Get().SetTableFolder(folder);
    KestromSetLang('e');
    EXPECT_EQ(CKestromApp::Get().Language(), 'E');
    KestromSetLang(2);  // Italian of another version
    EXPECT_EQ(CKestromApp::Get().Language(), 'F');
    KestromSetLang('E');
    KestromSetLang('D');  // missing
    EXPECT_EQ(CKestromApp::Get().Language(), 'F');
    KestromSetLang('x');
    EXPECT_EQ(CKestromApp::Get().Language(), 'F');
}

TEST_F(KestromLangHelpTest, HelpTopicsAndTheirRenames)
{
    EXPECT_EQ(HelpTopic(0x20000 + 4096), "hid_file_backup");
    EXPECT_EQ(HelpTopic(0x20000 + 4097), "hid_file_restoreapp");
    EXPECT_EQ(HelpTopic(0x20000 + 4100), "hid_file_opensos");
    EXPECT_EQ(HelpTopic(0x20000 + 204), "hidd_wait");  // the progress windows share a page
    EXPECT_EQ(HelpTopic(4096), "");
    EXPECT_EQ(HelpPage("/opt/Norvale/Salaires.chm", 0x20000 + 271), "/opt/Norvale/help/hidd_askifsave.htm");
    EXPECT_EQ(HelpPage("", 0x20000 + 271), "");
}

TEST_F(KestromLangHelpTest, HelpShowsThePageBesideTheHelpFileOr61703)
{
    const std::string folder = norvale::testing::MakeTestFolder("Aide Salaires");
    std::filesystem::create_directory(folder + "/help");
    std::ofstream(folder + "/help/hid_file_backup.htm") << "<html></html>";
    SetHelpPath((folder + "/Salaires.HLP").c_str());

    TestUi().ExpectHelp(folder + "/help/hid_file_backup.htm");
    EXPECT_EQ(HelpRequest(0x20000 + 4096, 0), 1);
    TestUi().ExpectMessage(61703);  // no page for the restore dialog
    EXPECT_EQ(HelpRequest(0x20000 + 4097, 0), 0);
    TestUi().ExpectHelp("hid_file_backup.htm", false).ExpectMessage(61703);  // the browser failed
    EXPECT_EQ(HelpRequest(0x20000 + 4096, 0), 0);
    std::ofstream(folder + "/help/intro.htm") << "<html></html>";
    TestUi().ExpectHelp(folder + "/help/intro.htm");  // no topic: the contents
    EXPECT_EQ(HelpRequest(0x20000 + 9999, 0), 1);
    EXPECT_FALSE(TestUi().BusyCursor());
    EXPECT_EQ(TestUi().Boxes().at(0).text, "Le d\xE9marrage de l'aide a \xE9"
                                           "chou\xE9.\nFichier d'aide : " +
                                               folder + "/help/hid_file_restoreapp.htm");
    // Before a host names its help file: the book of the library's language.
    SetHelpPath("");
    KestromSetLang('D');
    TestUi().ExpectHelp("/resources/salaires/help/de/help/hid_file_backup.htm");
    EXPECT_EQ(HelpRequest(0x20000 + 4096, 0), 1);
    KestromSetLang('F');
}

}  // namespace
