// Choosing a document through the exported functions, with the user's part
// played on the dialogs' states.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "quillfen/CSuiteNewYearState.h"
#include "quillfen/CSuiteOpenState.h"
#include "quillfen/QuillfenExports.h"
#include "quillfen/tests/QuillfenFixture.h"
#include "testsupport/TestUi.h"

namespace quillfen::testing {

namespace {

    using norvale::testing::TestUi;
    constexpr int kList = kWindowBase + CSuiteOpenState::kFrench;
    constexpr int kNewYear = kWindowBase + CSuiteNewYearState::kFrench;

    struct Choice {
        int result = 0;
        int flags = -1;
        std::string path;
        int year = 0;
    };

    Choice Choose(int mode, const std::string& proposed, int year = 2008)
    {
        char path[kPathBuffer] = {};
        std::strncpy(path, proposed.c_str(), kPathBuffer - 1);
        Choice c;
        c.year = year;
        c.result = QuillfenChooseDocument(mode, &c.flags, path, &c.year);
        c.path = path;
        return c;
    }

    std::vector<std::string> Rows(const CSuiteOpenState& s)
    {
        std::vector<std::string> rows;
        for (const auto& r : s.m_rows)
            rows.push_back(r.text);
        return rows;
    }

    class ChooseTest : public QuillfenTest {
    protected:
        void SetUp() override
        {
            QuillfenTest::SetUp();
            QuillfenSetProg('F', 5);
        }
        std::optional<uint32_t> LastYear(const char* value) const
        {
            return platform::Registry::GetDword(platform::RegRoot::CurrentUser, kSuiteUser, value);
        }
    };

    TEST_F(ChooseTest, AnOldPayrollYearOpensAsTheYearsSuiteDocument)
    {
        Touch("Rozizuze 2004.sal-vk");
        Touch("Rozizuze 2005.sal6-vk");
        Touch("Compta 2005.cre-vk");
        TestUi().ExpectDialog(kList, platform::kOk, [](platform::DialogState& d) {
            auto& s = dynamic_cast<CSuiteOpenState&>(d);
            EXPECT_EQ(Rows(s), (std::vector<std::string>{"Exemple", "Rozizuze 2004", "Rozizuze 2005"}));
            EXPECT_FALSE(s.OkEnabled());
            s.m_selected = 1;
            EXPECT_TRUE(s.Ok());
        });
        const Choice c = Choose(0, "");
        EXPECT_EQ(c.result, 1);
        EXPECT_EQ(c.flags, 0);
        EXPECT_EQ(c.path, m_folder + "Rozizuze 2004.sal6-vk");
        EXPECT_EQ(c.year, 2004);
        // The suite's payroll year is the key's unnamed value.
        EXPECT_EQ(LastYear(""), 2004u);
    }

    TEST_F(ChooseTest, TheProposedYearIsSelectedAndTheNewYearFollowsIt)
    {
        Touch("Rozizuze 2005.sal6-vk");
        Touch("Rozizuze 2006.sal6-vk");
        TestUi()
            .ExpectDialog(kList, platform::kOk,
                          [](platform::DialogState& d) {
                              auto& s = dynamic_cast<CSuiteOpenState&>(d);
                              EXPECT_EQ(s.m_rows[size_t(s.m_selected)].text, "Rozizuze 2006");
                              EXPECT_TRUE(s.NewYear());
                          })
            .ExpectDialog(kNewYear, platform::kOk, [](platform::DialogState& d) {
                auto& y = dynamic_cast<CSuiteNewYearState&>(d);
                EXPECT_EQ(y.ChosenYear(), 2007);
            });
        const Choice c = Choose(2, m_folder + "Rozizuze 2006.sal6-vk");
        EXPECT_EQ(c.result, 1);
        EXPECT_EQ(c.flags, CSuiteOpenState::kFlagNewYear);
        EXPECT_EQ(c.path, m_folder + "Rozizuze 2007.sal6-vk");
        EXPECT_EQ(c.year, 2007);
    }

    TEST_F(ChooseTest, WithoutAProposalTheLastYearIsSelectedAndNewYearStartsFromTheClock)
    {
        Touch("Rozizuze 2005.sal6-vk");
        platform::Registry::CreateKey(platform::RegRoot::CurrentUser, kSuiteUser);
        platform::Registry::SetDword(platform::RegRoot::CurrentUser, kSuiteUser, "", 2005);
        TestUi()
            .ExpectDialog(kList, platform::kCancel,
                          [](platform::DialogState& d) {
                              auto& s = dynamic_cast<CSuiteOpenState&>(d);
                              EXPECT_EQ(s.m_rows[size_t(s.m_selected)].text, "Rozizuze 2005");
                              EXPECT_FALSE(s.NewYear());
                          })
            .ExpectDialog(kNewYear, platform::kCancel, [](platform::DialogState& d) {
                auto& y = dynamic_cast<CSuiteNewYearState&>(d);
                EXPECT_EQ(y.ChosenYear(), 2008);
            });
        const Choice c = Choose(0, "");
        EXPECT_EQ(c.result, 2);
        EXPECT_EQ(c.year, 2005);
    }

    TEST_F(ChooseTest, NewYearOffersOnlyYearsWithoutADocument)
    {
        for (int year : {1998, 2003, 2009})
            Touch("Rozizuze " + std::to_string(year) + ".sal6-vk");
        CSuiteNewYearState some(m_folder, 5, 0, 2008);
        EXPECT_EQ(some.m_years, (std::vector<int>{1999, 2000, 2001, 2002, 2004, 2005, 2006, 2007, 2008}));
        EXPECT_EQ(some.ChosenYear(), 2008);
        for (int year = 1998; year <= 2009; ++year)
            Touch("Rozizuze " + std::to_string(year) + ".sal6-vk");
        CSuiteNewYearState none(m_folder, 5, 2006, 2008);
        EXPECT_TRUE(none.m_years.empty());
        EXPECT_FALSE(none.OkEnabled());
    }

    TEST_F(ChooseTest, TheNewestExampleIsChosenAndAMissingOneKeepsTheDialog)
    {
        TestUi()
            .ExpectDialog(kList, platform::kCancel,
                          [](platform::DialogState& d) {
                              auto& s = dynamic_cast<CSuiteOpenState&>(d);
                              s.m_selected = 0;
                              EXPECT_FALSE(s.Ok());
                          })
            .ExpectMessage(1042);
        EXPECT_EQ(Choose(0, "").result, 2);

        std::filesystem::create_directory(m_folder + "Exemples");
        Touch("Exemples/duzazore-exemple-2004.sal6-vk");
        Touch("Exemples/duzazore-exemple-2006.sal6-vk");
        TestUi()
            .ExpectDialog(kList, platform::kOk,
                          [](platform::DialogState& d) {
                              auto& s = dynamic_cast<CSuiteOpenState&>(d);
                              s.m_selected = 0;
                              EXPECT_TRUE(s.Ok());
                          })
            .ExpectMessage(1022);
        const Choice c = Choose(0, "");
        EXPECT_EQ(c.flags, CSuiteOpenState::kFlagExample);
        EXPECT_EQ(c.path, m_folder + "Exemples/duzazore-exemple-2006.sal6-vk");
    }

    TEST_F(ChooseTest, PlainExtensionsAreRenamedNeverOverAnExistingFile)
    {
        QuillfenSetProg('F', 0);
        Touch("Rozizuze 2005.sal", "plain");
        Touch("Rozizuze 2005.sal-vk", "suite");
        Touch("rozizuze 2006.SAL", "old");
        TestUi().ExpectDialog(kList, platform::kCancel);
        Choose(0, "");
        EXPECT_EQ(Read("Rozizuze 2005.sal"), "plain");
        EXPECT_EQ(Read("Rozizuze 2005.sal-vk"), "suite");
        EXPECT_EQ(Read("rozizuze 2006.sal-vk"), "old");
        EXPECT_FALSE(std::filesystem::exists(m_folder + "rozizuze 2006.SAL"));
    }

    TEST_F(ChooseTest, ThePayrollProgramsOwnTypeNeverWritesTheLastYear)
    {
        const char* payrollSetup = "SOFTWARE\\Norvale\\Tobrin Rozizuze\\Setup";
        platform::Registry::CreateKey(platform::RegRoot::LocalMachine, payrollSetup);
        platform::Registry::SetString(platform::RegRoot::LocalMachine, payrollSetup, "WorkingDir", m_folder);
        Touch("Rozizuze 2003.sal6");
        QuillfenSetProg('F', 4);
        TestUi().ExpectDialog(kList, platform::kOk, [](platform::DialogState& d) {
            auto& s = dynamic_cast<CSuiteOpenState&>(d);
            s.m_selected = 1;
            s.Ok();
        });
        const Choice c = Choose(0, "");
        EXPECT_EQ(c.path, m_folder + "Rozizuze 2003.sal6");
        EXPECT_FALSE(LastYear("OpenZiziduza6"));
        EXPECT_FALSE(LastYear(""));
    }

    TEST_F(ChooseTest, BuffersAreNeverOverrunNorResultsCut)
    {
        // A working folder whose documents' paths pass the buffer.
        const std::string deep = m_folder + std::string(240, 'd') + "/";
        std::filesystem::create_directories(deep);
        SetWorkingDir(deep);
        char out[kPathBuffer + 8];
        std::memset(out, '#', sizeof out);
        QuillfenWorkingDir(out);
        EXPECT_STREQ(out, "");
        EXPECT_EQ(out[1], '#');
        TestUi().ExpectDialog(kList, platform::kOk, [](platform::DialogState& d) {
            auto& s = dynamic_cast<CSuiteOpenState&>(d);
            EXPECT_EQ(s.RunNewYearStep(), 1);
            EXPECT_TRUE(s.Ok());
        });
        TestUi().ExpectDialog(kNewYear, platform::kOk);
        int flags = -1;
        int year = 0;
        char path[kPathBuffer];
        std::memset(path, 'x', sizeof path);  // no end inside the buffer: read as empty
        EXPECT_EQ(QuillfenChooseDocument(0, &flags, path, &year), 2);
        EXPECT_EQ(flags, -1);
        EXPECT_EQ(QuillfenChooseDocument(0, nullptr, path, &year), 2);

        // Without the value (an installation for every user), the user's
        // documents folder.
        platform::Registry::DeleteValue(platform::RegRoot::LocalMachine, kSuiteSetup, "WorkingDir");
        QuillfenWorkingDir(out);
        EXPECT_EQ(std::string(out), platform::DocumentsFolder() + "/");
    }

    TEST_F(ChooseTest, TheBuiltLibraryAnswersByItsSymbolNames)
    {
        void* library =
            dlopen((platform::ProgramFolder() + "/libquillfen.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        auto version = reinterpret_cast<int32_t (*)()>(dlsym(library, "_VKOpenGetVersion"));
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(version(), 65553);
        for (const char* name :
             {"_VkOpenSetProg", "_VKWorkingDir", "_VKGetDocumentName", "_VKGetSaveModifiedText", "_Quillfen"})
            EXPECT_NE(dlsym(library, name), nullptr) << name;
        auto name = reinterpret_cast<void (*)(const char*, char*)>(dlsym(library, "_VKGetDocumentName"));
        char out[kPathBuffer];
        name("/x/Rozizuze 2006.sal6-vk", out);
        EXPECT_STREQ(out, "Rozizuze 2006");
    }

}  // namespace

}  // namespace quillfen::testing
