/*
 * Checks how the consultation, modification and complete passwords of a file are stored, asked for
 * and changed. No prompt waits for a person: a test announces the dialogs and message boxes it
 * expects, with their answers, on the shared test UI, and only then calls CFilePasswords. Verify
 * then tells whether what happened matches what was announced. The master value also depends on
 * the registry, which keeps its content from one case to the next.
 */
#include "duzazore/document/CFilePasswords.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CMotDePasseState.h"
#include "duzazore/document/CMotsDePasseState.h"
#include "kestrom/PasswordHash.h"
#include "kestrom/RegistryStrings.h"
#include "platform/Registry.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;
using Stored = CFilePasswords::Stored;
using Access = CFilePasswords::Access;

// Entries typed in turn; nothing stands for Cancel.
using Entries = std::vector<std::optional<std::string>>;

// A stored form as StoredForm makes it, with a small work factor to keep the
// tests fast (a hash carries its own).
std::string Quick(std::string typed)
{
    // Matching ignores case because the upper-cased text is what gets hashed. An empty text stays
    // empty, which stands for no password.
    StringToUpper(typed);
    return typed.empty() ? typed : MakePasswordHash(typed, 1000);
}

Stored Passwords(const std::string& consultation, const std::string& modification,
                 const std::string& complete)
{
    // This order, consultation, modification, complete, is also that of the indexes 0 to 2 in the
    // passwords dialog.
    return {Quick(consultation), Quick(modification), Quick(complete)};
}

// Announces the prompts and the wrong-password boxes that the entries give.
void Script(const Entries& entries, int wrong)
{
    int boxes = 0;
    for (const auto& entry : entries) {
        // The lambda keeps its own copy of the entry, since it runs only when the prompt opens,
        // after this loop has ended.
        TestUi().ExpectDialog(CMotDePasseState::kTemplate, entry ? platform::kOk : platform::kCancel,
                              [entry](platform::DialogState& s) {
                                  // The cast to a reference throws if another kind of dialog
                                  // opens, so a wrong dialog cannot pass for a prompt.
                                  auto& prompt = dynamic_cast<CMotDePasseState&>(s);
                                  EXPECT_EQ(prompt.m_entry, "");  // opens empty every time
                                  prompt.m_entry = entry.value_or("");
                              });
        // The boxes go to the first entries up to the number in wrong, so a case must list its
        // wrong entries first. Cancel gets no box, but an empty text counts as an entry.
        if (boxes < wrong && entry) {
            TestUi().ExpectMessage(CFilePasswords::kWrongPassword);
            ++boxes;
        }
    }
}

TEST(CFilePasswordsTest, StoredFormIsAHashOfTheUpperCasedText)
{
    const std::string stored = CFilePasswords::StoredForm("Secret");
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_EQ(stored.find("SECRET"), std::string::npos);
    EXPECT_NE(stored, CFilePasswords::StoredForm("Secret"));  // salted
    EXPECT_TRUE(CFilePasswords::Matches(stored, "secret"));
    EXPECT_TRUE(CFilePasswords::Matches(stored, "SECRET"));
    EXPECT_FALSE(CFilePasswords::Matches(stored, "secrets"));
    EXPECT_EQ(CFilePasswords::StoredForm(""), "");
    // An empty stored form matches nothing, not even an empty entry.
    EXPECT_FALSE(CFilePasswords::Matches("", ""));

    // An older file's scramble is still accepted, and becomes a hash when read.
    std::string scrambled = "SECRET";
    ScrambleString(scrambled);
    EXPECT_TRUE(CFilePasswords::Matches(scrambled, "Secret"));
    // Upgrade turns only the scrambled form into a hash. A hash and an empty text come back as
    // they are, so it can be applied again without harm.
    const std::string upgraded = CFilePasswords::Upgrade(scrambled);
    EXPECT_TRUE(IsPasswordHash(upgraded));
    EXPECT_TRUE(CFilePasswords::Matches(upgraded, "secret"));
    EXPECT_EQ(CFilePasswords::Upgrade(upgraded), upgraded);
    EXPECT_EQ(CFilePasswords::Upgrade(""), "");
}

TEST(CFilePasswordsTest, AskPasswordDecisions)
{
    struct Case {
        const char* what;
        const char* consultation;
        const char* modification;
        const char* complete;
        bool full;
        bool readOnly;
        Entries entries;
        int wrong;
        bool granted;
        Access expected;
    };
    // The default access is expected both when the modification password is typed and when the
    // file is refused: a refusal leaves the access as it was.
    const Access ordinary;
    const Access consult{0, 0, false, true};
    const Access complete{1, 1, true, false};
    const Access given{1, 0, true, false};
    // Without a modification password the complete one alone is not asked for. When two passwords
    // are equal, the modification one counts. An empty entry opens the file for consultation if no
    // consultation password is set, and is wrong otherwise. With full set, "mod" is refused and
    // only "cpl" is accepted.
    const Case cases[] = {
        {"no password", "", "", "cpl", false, false, {}, 0, true, ordinary},
        {"consultation alone is asked", "lire", "", "", false, false, {"LIRE"}, 0, true, consult},
        {"consultation alone, wrong", "lire", "", "", false, false, {"", std::nullopt}, 1, false, ordinary},
        {"read-only without consultation", "", "mod", "", false, true, {}, 0, true, {0, 0, false, true}},
        {"modification, any case", "lire", "Mod", "", false, false, {"mOD"}, 0, true, ordinary},
        {"consultation", "lire", "mod", "", false, false, {"lire"}, 0, true, consult},
        {"complete mode", "", "mod", "cpl", false, false, {"cpl"}, 0, true, complete},
        {"complete equal to modification", "", "mod", "mod", false, false, {"mod"}, 0, true, given},
        {"consultation equal to modification", "mod", "mod", "", false, false, {"mod"}, 0, true, ordinary},
        {"empty entry without consultation", "", "mod", "", false, false, {""}, 0, true, consult},
        {"empty entry with consultation", "lire", "mod", "", false, false, {"", "mod"}, 1, true, ordinary},
        {"cancel", "", "mod", "", false, false, {std::nullopt}, 0, false, ordinary},
        {"wrong then cancel", "", "mod", "", false, false, {"x", std::nullopt}, 1, false, ordinary},
        {"switch asks the complete one", "", "mod", "cpl", true, false, {"mod", "cpl"}, 1, true, given},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Access access;
        // The read-only state is an input as well: without a consultation password such a file
        // opens with no prompt.
        access.readOnly = c.readOnly;
        Script(c.entries, c.wrong);
        const bool granted = CFilePasswords::AskPassword(
            c.full, Passwords(c.consultation, c.modification, c.complete), access, false);
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(access.passwordGiven, c.expected.passwordGiven);
        EXPECT_EQ(access.completeMode, c.expected.completeMode);
        EXPECT_EQ(access.changesAllowed, c.expected.changesAllowed);
        EXPECT_EQ(access.readOnly, c.expected.readOnly);
        EXPECT_TRUE(TestUi().Verify());
    }
}

TEST(CFilePasswordsTest, FifthWrongEntryEndsWithoutASixthPrompt)
{
    // All five entries get the wrong-password box, the last one included, and the refusal follows
    // without a Cancel.
    Script({"a", "b", "c", "d", "e"}, 5);
    Access access;
    EXPECT_FALSE(CFilePasswords::AskPassword(false, Passwords("", "mod", ""), access, false));
    EXPECT_EQ(TestUi().Dialogs().size(), 5u);
    EXPECT_TRUE(TestUi().Verify());
}

TEST(CFilePasswordsTest, MasterValueOnlyWhenTypedTwiceInMakerMode)
{
    const Stored stored = Passwords("", "mod", "");
    const std::string setting =
        std::string(CFilePasswords::kMasterSetting) + ",," + MakePasswordHash("MAITRE", 1000);
    struct Case {
        bool makerMode;
        bool setting;
        Entries entries;
        int wrong;
        bool granted;
    };
    // The first "maitre" is answered as wrong, and the second in a row is accepted. In the next
    // case "x" comes between, so the third entry does not count as a repeat. Outside maker mode or
    // without the setting, repeating it has no effect.
    const Case cases[] = {
        {true, true, {"maitre", "Maitre"}, 1, true},
        {true, true, {"maitre", "x", "maitre", std::nullopt}, 3, false},
        {false, true, {"maitre", "maitre", std::nullopt}, 2, false},
        {true, false, {"maitre", "maitre", std::nullopt}, 2, false},  // no setting, no master value
    };
    for (const Case& c : cases) {
        // The registry value outlives a case, so the case without a setting has to delete what the
        // earlier ones stored.
        if (c.setting)
            ProcessRegistryString(setting.c_str());
        else
            platform::Registry::DeleteValue(platform::RegRoot::LocalMachine,
                                            "Software\\Norvale\\Tobrin Rozizuze\\Setup", "MasterPassword");
        Script(c.entries, c.wrong);
        Access access;
        EXPECT_EQ(CFilePasswords::AskPassword(false, stored, access, c.makerMode), c.granted);
        EXPECT_EQ(access.passwordGiven, c.granted ? 1 : 0);
        EXPECT_TRUE(TestUi().Verify());
    }
}

TEST(CFilePasswordsTest, PasswordsDialogNeverShowsStoredPasswords)
{
    Stored stored = Passwords("lire", "mod", "");
    const Stored before = stored;
    TestUi().ExpectDialog(CMotsDePasseState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& dialog = dynamic_cast<CMotsDePasseState&>(s);
        // The dialog is told which passwords exist, not what they are: its entries are empty
        // although two are set.
        EXPECT_EQ(dialog.m_entries, (std::array<std::string, 3>{}));
        EXPECT_EQ(dialog.m_isSet, (std::array<bool, 3>{true, true, false}));
        dialog.m_entries[0] = "";  // removed
        // An empty entry removes a password only if it is marked as changed. Entry 1 is empty too
        // but not marked, so its stored form stays as it was.
        dialog.m_changed[0] = true;
        dialog.m_entries[2] = "Tout";
        dialog.m_changed[2] = true;
    });
    EXPECT_TRUE(CFilePasswords::EditPasswords(stored));
    EXPECT_EQ(stored[0], "");
    EXPECT_EQ(stored[1], before[1]);
    EXPECT_TRUE(CFilePasswords::Matches(stored[2], "TOUT"));
    TestUi().ExpectDialog(CMotsDePasseState::kTemplate, platform::kCancel);
    EXPECT_FALSE(CFilePasswords::EditPasswords(stored));
    EXPECT_EQ(stored[1], before[1]);
}

}  // namespace
