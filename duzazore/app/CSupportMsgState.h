#pragma once
// Dialog 1652 "Messages NORVALE": the maker's notes on a payroll file. New
// internal and public comments go in front of the history with the
// writer's initials and the time; a public comment names its language
// ("F:" or "D:"). The dialog ends in the maker mode ("Norvale") or the
// user's ("User"), the maker's only where its master setting exists.
#include <string>

#include "kestrom/KestromClock.h"
#include "platform/DialogState.h"

class CSupportMsgState : public platform::DialogState {
public:
    static constexpr int kTemplate = 1652;
    static constexpr int kHistory = 260;
    static constexpr int kPublic = 261;
    static constexpr int kInternal = 262;
    static constexpr int kInitials = 263;
    static constexpr int kNorvale = 1;
    static constexpr int kUser = 2;
    // "Passe en mode :" before the two buttons.
    static constexpr int kModeLabel = 1219;
    // The label of a field: template x 100000 + this + the field's id.
    static constexpr int kLabelOffset = 10000;
    // "Il faut spécifier la langue par F: ou D:", numbered in the template's range.
    static constexpr int kMsgLanguage = 100;
    static constexpr const char* kInitialsKey = "Software\\Norvale\\Tobrin-salaires-6\\Settings";
    static constexpr const char* kInitialsValue = "NorvaleUser";

    // The initials stored last; the maker's button where the master
    // setting exists.
    explicit CSupportMsgState(std::string history);

    bool MakerAllowed() const { return m_makerAllowed; }
    // Stores the initials and puts the new comments in front of the
    // history; false (message shown, nothing added) when the public comment
    // does not name its language.
    bool Save(const LocalTime& now);
    // The history differs from the one given.
    bool HistoryChanged() const { return m_history != m_given; }

    std::string m_initials;
    std::string m_internal;
    std::string m_public;
    std::string m_history;

private:
    std::string m_given;
    bool m_makerAllowed;
};
