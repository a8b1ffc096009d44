#pragma once
// The recovery dialog (4100) without its window: five ways to get a usable
// document back, each with the date of the file it would use, the ones
// whose files are missing disabled, and the selection.
#include <array>
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CSosOpenState : public platform::DialogState {
public:
    static constexpr int kTemplate = 4100;
    static constexpr int kMessage = 201;
    static constexpr int kIcon = 202;
    static constexpr int kFirstOption = 1201;  // radio buttons 1201 to 1205
    static constexpr int kOptions = 5;
    // The option of the older automatic backups; 5: none selected.
    static constexpr int kOlderBackup = 4;
    static constexpr int kNoSelection = 5;

    // message: the text for the message control, empty for the template's;
    // shortName the document's path as shown; choice the selected option.
    CSosOpenState(std::string message, std::string shortName, int choice);

    // Options 0, 1 and 3: a list of files, the first (or, when it is missing,
    // the second) dating the option, every further one required.
    void SetFromList(int option, const std::vector<std::string>& list);
    // Options 2 and 4: one file.
    void SetFromFile(int option, const std::string& path);
    // The dialog's opening: the selection moves past unavailable options.
    void Initialise();

    bool IsAvailable(int option) const { return m_available[option]; }
    const std::string& DateText(int option) const { return m_dates[option]; }
    // The message with the short name in place of "%1".
    std::string MessageText() const;
    // The caption of an option's button with its date in place of "%1".
    std::string OptionText(int option) const;
    int Selection() const { return m_selection; }
    // The user picks an available option.
    void Select(int option);
    // What the dialog answers: the selected option on OK, else -1.
    int Result(int answer) const;

private:
    void Date(int option, const std::string& path);

    std::string m_message;
    std::string m_shortName;
    int m_selection;
    std::array<bool, kOptions> m_available{true, true, true, true, true};
    std::array<std::string, kOptions> m_dates;
};
