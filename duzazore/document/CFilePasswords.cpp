/*
 * Turns typed passwords into their stored form, compares the two, and runs the dialogs that ask
 * for or change them. Text is upper-cased both before hashing and before comparing, which is what
 * makes case irrelevant. IsPasswordHash tells a hash from an older scramble wherever a stored
 * value is read.
 */
#include "duzazore/document/CFilePasswords.h"

#include "duzazore/core/CLangState.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CMotDePasseState.h"
#include "duzazore/document/CMotsDePasseState.h"
#include "kestrom/PasswordHash.h"
#include "kestrom/RegistryStrings.h"
#include "platform/UiService.h"

namespace {

std::string Upper(std::string text)
{
    StringToUpper(text);
    return text;
}

}  // namespace

std::string CFilePasswords::StoredForm(const std::string& typed)
{
    return typed.empty() ? std::string() : MakePasswordHash(Upper(typed));
}

std::string CFilePasswords::Upgrade(const std::string& stored)
{
    if (stored.empty() || IsPasswordHash(stored))
        return stored;
    std::string typed = stored;
    // Matches scrambles the upper-cased entry, so the text recovered here is taken as upper-cased
    // already and is hashed without Upper.
    return MakePasswordHash(ScrambleString(typed));  // the scramble undoes itself
}

bool CFilePasswords::Matches(const std::string& stored, const std::string& typed)
{
    // A level without a password matches nothing, not even an empty entry, so AskPassword can test
    // the levels without first asking which are set.
    if (stored.empty())
        return false;
    const std::string upper = Upper(typed);
    if (IsPasswordHash(stored))
        return CheckPasswordHash(stored, upper);
    std::string scrambled = upper;
    return ScrambleString(scrambled) == stored;
}

bool CFilePasswords::IsMasterValue(const std::string& typed)
{
    CDllString hash;
    return GetRegistryKey(kMasterSetting, hash) && !hash.IsEmpty() &&
           CheckPasswordHash(hash.str(), Upper(typed));
}

bool CFilePasswords::AskPassword(bool full, const Stored& stored, Access& access, bool makerMode)
{
    const bool noConsultation = stored[kConsultation].empty();
    if (!full) {
        // A consultation password alone still guards the file.
        if (stored[kModification].empty() && noConsultation)
            return true;
        // A document already read-only needs no question when consulting has no password; it opens
        // with changes barred.
        if (access.readOnly && noConsultation) {
            access.changesAllowed = false;
            return true;
        }
    }
    std::string previousWrong;
    bool hasPreviousWrong = false;
    for (int i = 0; i < kMaxTries; ++i) {
        CMotDePasseState prompt;
        if (platform::Ui().RunDialog(CMotDePasseState::kTemplate, prompt) != platform::kOk)
            return false;
        const std::string& entry = prompt.m_entry;
        // Tested first, for both kinds of question; with full true the modification and
        // consultation passwords are not tried at all.
        if (Matches(stored[kComplete], entry)) {
            access.passwordGiven = 1;
            // Equal complete-mode and modification passwords give ordinary work.
            if (!full && !Matches(stored[kModification], entry))
                access.completeMode = 1;
            return true;
        }
        if (!full) {
            // Ordinary work leaves access as the caller passed it in.
            if (Matches(stored[kModification], entry))
                return true;
            // Without a consultation password anybody may consult.
            if (Matches(stored[kConsultation], entry) || (noConsultation && entry.empty())) {
                access.changesAllowed = false;
                access.readOnly = true;
                return true;
            }
        }
        // The master value counts only when typed twice in a row.
        if (makerMode && hasPreviousWrong && Upper(entry) == Upper(previousWrong) && IsMasterValue(entry)) {
            access.passwordGiven = 1;
            return true;
        }
        platform::MessageBoxNumber(LangActiveTable(), kWrongPassword, {}, platform::Buttons::Ok,
                                   platform::Icon::Warning);
        // A copy is needed because entry refers into prompt, which is destroyed at the end of each
        // round.
        previousWrong = entry;
        hasPreviousWrong = true;
    }
    return false;
}

bool CFilePasswords::EditPasswords(Stored& stored)
{
    CMotsDePasseState dialog;
    // The dialog learns only whether each password exists, not its stored form.
    for (size_t i = 0; i < stored.size(); ++i)
        dialog.m_isSet[i] = !stored[i].empty();
    if (platform::Ui().RunDialog(CMotsDePasseState::kTemplate, dialog) != platform::kOk)
        return false;
    for (size_t i = 0; i < stored.size(); ++i) {
        // An untouched entry keeps its stored form; one changed to empty text removes the
        // password, as StoredForm gives "".
        if (dialog.m_changed[i])
            stored[i] = StoredForm(dialog.m_entries[i]);
    }
    return true;
}
