#include "zavbridge/AccessPassword.h"

#include <cstring>

#include "kestrom/PasswordHash.h"
#include "zavbridge/CZavNewPasswordState.h"
#include "zavbridge/CZavPasswordState.h"
#include "zavbridge/ContractInfo.h"
#include "zavbridge/ZavChannel.h"
#include "zavbridge/ZavClearing.h"
#include "zavbridge/tests/ZavFixture.h"

namespace zavtest {
namespace {

    using zav::ZavChanel;

    class PasswordTest : public ZavTest {
    protected:
        void SetUp() override
        {
            ZavTest::SetUp();
            WriteFileBytes(contracts + "/TrelContract.dat", "[TREL]\nBC1=5\n[5]\nDTA_OUT=1\nESR_IN=1\n");
            hash = MakePasswordHash("secret", 1000);
            WriteFileBytes(contracts + "/TobrinInfo.dat", hash + "^5-DTA:1,");
            const std::string line = "*;" + contracts + ";;";
            std::memset(buffer, 0, sizeof buffer);
            std::memcpy(buffer, line.data(), line.size());
            channel = zav::ZavOpenChanel(buffer, sizeof buffer);
            ASSERT_NE(channel, nullptr);
        }
        void TearDown() override
        {
            zav::ZavCloseChanel(channel);
            ZavTest::TearDown();
        }
        // The prompt: each text typed and OK pressed, then the dialog's answer.
        void ExpectPrompt(std::vector<std::string> typed, int answer)
        {
            norvale::testing::TestUi().ExpectDialog(
                zav::CZavPasswordState::kDialogId, answer, [typed](platform::DialogState& s) {
                    auto& state = dynamic_cast<zav::CZavPasswordState&>(s);
                    for (const std::string& text : typed) {
                        state.typed = text;
                        state.OnOk();
                    }
                });
        }
        char buffer[780];
        std::string hash;
        ZavChanel* channel = nullptr;
    };

    TEST_F(PasswordTest, NoPasswordNoPrompt)
    {
        channel->password.clear();
        EXPECT_EQ(zav::CheckAccessPassword(channel), 1);
        EXPECT_EQ(zav::ZavGetClearing(channel, 100, "/doc.sal6"), 5);
    }

    TEST_F(PasswordTest, WrongThenRightGrantsAccess)
    {
        EXPECT_EQ(channel->password, hash);
        ExpectPrompt({"Secret", "secret"}, platform::kOk);
        norvale::testing::TestUi().ExpectMessageText("Le mot de passe n'est pas correct.");
        EXPECT_EQ(zav::ZavGetClearing(channel, 100, "/doc.sal6"), 5);
        EXPECT_EQ(channel->accessRefused, 0);
        EXPECT_EQ(norvale::testing::TestUi().Boxes().size(), 1u);
        EXPECT_EQ(norvale::testing::TestUi().Boxes()[0].caption, "Tobrin Dravel");
    }

    TEST_F(PasswordTest, CancelRefusesWithAPathAndAfter)
    {
        ExpectPrompt({}, platform::kCancel);
        EXPECT_EQ(zav::ZavGetClearing(channel, 100, "/doc.sal6"), -1);
        EXPECT_EQ(channel->accessRefused, 1);
        EXPECT_EQ(zav::ZavGetClearing(channel, 100, nullptr), -1);
        EXPECT_FALSE(zav::ZavSetContractInfo(channel, "5-DTA:0,", 0));
    }

    TEST_F(PasswordTest, OkWithoutTheRightPasswordGrantsNothing)
    {
        ExpectPrompt({"wrong"}, platform::kOk);
        norvale::testing::TestUi().ExpectMessageText("pas correct");
        EXPECT_EQ(zav::CheckAccessPassword(channel), 0);
    }

    TEST_F(PasswordTest, StoredTextOfAnotherFormMatchesNothing)
    {
        zav::CZavPasswordState state("1234567");
        state.typed = "1234567";
        norvale::testing::TestUi().ExpectMessageText("pas correct");
        EXPECT_FALSE(state.OnOk());
    }

    TEST_F(PasswordTest, NewPasswordIsStoredAsAHashOnly)
    {
        channel->password.clear();
        norvale::testing::TestUi().ExpectDialog(zav::CZavNewPasswordState::kDialogId, platform::kOk,
                                                [](platform::DialogState& s) {
                                                    auto& state = dynamic_cast<zav::CZavNewPasswordState&>(s);
                                                    state.first = "n\xE9w";
                                                    state.second = "n\xE9w";
                                                });
        zav::ZavSetAccessPassword(channel);
        EXPECT_TRUE(zav::ZavSetContractInfo(channel, "5-DTA:1,", 0));
        const std::string file = ReadFileBytes(contracts + "/TobrinInfo.dat");
        EXPECT_EQ(file.rfind("pbkdf2-sha256$", 0), 0u);
        EXPECT_EQ(file.substr(file.size() - 9), "^5-DTA:1,");
        EXPECT_EQ(file.find("n\xE9w"), std::string::npos);
        EXPECT_TRUE(CheckPasswordHash(channel->password, "n\xE9w"));
    }

    TEST(NewPasswordStateTest, OkFollowsTheTwoTexts)
    {
        zav::CZavNewPasswordState state;
        EXPECT_EQ(state.first.size(), 3u);
        EXPECT_EQ(state.second.size(), 3u);
        struct Case {
            const char* first;
            const char* second;
            bool ok;
        } cases[] = {
            {"abc", "xyz", false}, {"a", "a", true}, {"", "", true}, {"a", "A", false}, {"", "x", false}};
        for (const Case& c : cases) {
            state.first = c.first;
            state.second = c.second;
            EXPECT_EQ(state.OkEnabled(), c.ok) << c.first << "/" << c.second;
        }
    }

    TEST_F(PasswordTest, EmptyNewPasswordRemovesTheProtection)
    {
        norvale::testing::TestUi().ExpectDialog(zav::CZavNewPasswordState::kDialogId, platform::kOk,
                                                [](platform::DialogState& s) {
                                                    auto& state = dynamic_cast<zav::CZavNewPasswordState&>(s);
                                                    state.first.clear();
                                                    state.second.clear();
                                                });
        zav::ZavSetAccessPassword(channel);
        EXPECT_EQ(channel->password, "");
    }

    TEST_F(PasswordTest, RefusedChannelIsAskedInsteadOfSettingOne)
    {
        channel->accessRefused = 1;
        ExpectPrompt({"secret"}, platform::kOk);
        zav::ZavSetAccessPassword(channel);
        EXPECT_EQ(channel->accessRefused, 0);
        EXPECT_EQ(channel->password, hash);
    }

    TEST_F(PasswordTest, FolderChangeCarriesOnlyGrantedAccess)
    {
        const std::string same = norvale::testing::MakeTestFolder("same");
        const std::string other = norvale::testing::MakeTestFolder("other");
        WriteFileBytes(same + "/TobrinInfo.dat", hash + "^");
        WriteFileBytes(other + "/TobrinInfo.dat", MakePasswordHash("secret", 1000) + "^7-DTA:1,");

        channel->accessRefused = 1;
        zav::ZavChangeContractsDir(channel, same);
        EXPECT_EQ(channel->accessRefused, 1) << "a refusal stands";
        zav::ZavChangeContractsDir(channel, contracts);
        EXPECT_EQ(channel->accessRefused, 1);

        // Equal passwords set apart differ as text: asked again.
        ExpectPrompt({"secret"}, platform::kOk);
        zav::ZavChangeContractsDir(channel, other);
        EXPECT_EQ(channel->accessRefused, 0);
        EXPECT_EQ(channel->clearing, "5-DTA:1,7-DTA:1,");
        ExpectPrompt({"secret"}, platform::kOk);
        zav::ZavChangeContractsDir(channel, contracts);
        zav::ZavChangeContractsDir(channel, same);
        EXPECT_EQ(channel->accessRefused, 0) << "a grant stands";
    }

}  // namespace
}  // namespace zavtest
