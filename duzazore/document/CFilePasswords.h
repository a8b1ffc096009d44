#pragma once
// The three passwords of a payroll file and the access they give: the
// consultation password opens it read-only, the modification password for
// ordinary work, the complete-mode password with full access in the
// complete mode. Passwords do not depend on the case of the letters typed.
//
// A password is stored as a salted slow hash of its upper-cased text; files
// of older versions hold a reversible scramble instead, which is still
// accepted and becomes a hash as soon as the file is read.
#include <array>
#include <string>

class CFilePasswords {
public:
    enum Level { kConsultation = 0, kModification = 1, kComplete = 2 };
    // Stored forms in the file's order; empty: no password at that level.
    using Stored = std::array<std::string, 3>;

    // The access flags a question may change (the document's members).
    struct Access {
        int passwordGiven = 0;
        int completeMode = 0;
        bool changesAllowed = true;
        bool readOnly = false;
    };

    static constexpr int kMaxTries = 5;
    static constexpr int kWrongPassword = 40198;
    // Machine-wide setting with the hash of the maker's master value.
    static constexpr const char* kMasterSetting =
        "HKLM,Software\\Norvale\\Tobrin Rozizuze\\Setup,MasterPassword";

    // The stored form of a typed password ("" stays "").
    static std::string StoredForm(const std::string& typed);
    // A stored password as read from a file: an older scramble becomes a hash.
    static std::string Upgrade(const std::string& stored);
    // True when the typed text gives that stored, non-empty password.
    static bool Matches(const std::string& stored, const std::string& typed);
    // True when the text is the master value of the machine-wide setting.
    static bool IsMasterValue(const std::string& typed);

    // The question of a load (full false) or of the switch to the complete
    // mode (full true), with the prompt asked at most five times. True when
    // access is granted; access then tells which.
    static bool AskPassword(bool full, const Stored& stored, Access& access, bool makerMode);

    // The passwords dialog: on OK, the stored forms of the entries the user
    // changed. False when the user cancelled.
    static bool EditPasswords(Stored& stored);
};
