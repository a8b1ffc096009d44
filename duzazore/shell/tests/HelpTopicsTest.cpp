#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "duzazore/core/CLangState.h"
#include "duzazore/shell/HelpTopics.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

TEST(HelpTopicsTest, NumbersNameTheirPagesAfterTheRenames)
{
    struct Case {
        uint32_t number;
        int command;
        std::optional<std::string> topic;
    };
    const Case cases[] = {
        {0x10000 + 32886, 1, "hid_file_restoreapp"},  // renamed
        {0x10000 + 32889, 1, "hid_file_restoreapp"},
        {0x10000 + 32886, 3, "intro"},                            // contents, whatever the number
        {0x20002, 1, std::nullopt},                               // the main window's own: nothing
        {0x20003, 1, "hidr_salairestype"},                        // the payroll file's window
        {0x10000 + 501, 1, "hid_view_palette#hid_palette_text"},  // a tool: its line on its bar's page
        {0x10000 + 704, 1, "hid_seloper#hid_seloper_leftalign"},
        {0x10000 + 617, 1, "hidd_aspect"},
        {0x10000 + 57607, 1,
         "hidd_printpres"},  // the toolbar's Print: the print choice's page  // a tool that opens a dialog: the dialog's page
        {0x10000 + 57616, 1, "hid_file_mru_file1"},
        {0x10000 + 57624, 1, "hid_file_mru_file1"},
        {126751, 1, "hid_window_all"},
        {0x10000 + 111, 1, "hid_empl_mod"},      // renamed; the same id as a dialog...
        {0x20000 + 111, 1, "hid_empl_salaire"},  // ...is another page: a tab of the month's salary
        {0x20000 + 1613, 1, "hid_empl_salaire"},
        {0x20000 + 114, 1, "hid_empl_mod"},    // a tab of the employee's data
        {0x20000 + 167, 1, "hidd_coeff_lpp"},  // the LPP funds' tab has its own
        {0x10000 + 1, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpTopicName(c.number, c.command), c.topic) << std::hex << c.number;
}

TEST(HelpTopicsTest, APageIsOpenedBesideTheHelpFileAndAMissingOneIsReported)
{
    LangInitModules();
    const std::string folder = norvale::testing::MakeTestFolder("help");
    std::filesystem::create_directory(folder + "/help");
    std::ofstream(folder + "/help/intro.htm") << "<html></html>";
    std::ofstream(folder + "/help/hid_style.htm") << "<html></html>";
    const std::string helpFile = folder + "/ziziduza6.hlp";
    TestUi()
        .ExpectHelp("help/hid_style.htm#hid_style_right")
        .ExpectHelp("help/intro.htm")
        .ExpectMessage(61703);
    EXPECT_TRUE(ShowHelp(helpFile, 0x10000 + 602, 1));
    EXPECT_TRUE(ShowHelp(helpFile, 0x10000 + 1, 1));  // no topic: the contents
    EXPECT_FALSE(ShowHelp(helpFile, 0x10000 + 32886, 1));
    EXPECT_EQ(TestUi().Boxes().at(0).text, "Le d\xE9marrage de l'aide a \xE9"
                                           "chou\xE9.\nFichier d'aide : " +
                                               folder + "/help/hid_file_restoreapp.htm");
    EXPECT_TRUE(ShowHelp(helpFile, 0x20002, 1));  // nothing asked
    CLangState::Instance().Reset();
}

}  // namespace
