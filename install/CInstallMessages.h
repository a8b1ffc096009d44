#pragma once
// The installer's texts by number, in the installation's language, and the
// message boxes that show them. Texts of the tables and boxes are
// Windows-1252; the arguments given here are UTF-8 (paths and script texts)
// and are converted on the way.
#include <string>
#include <vector>

#include "platform/StringTable.h"
#include "platform/UiService.h"

class CInstallMessages {
public:
    // Loads the table of a language letter: 'D' gives German, any other
    // letter French (there is no English table). The boxes' caption becomes
    // the installer's name in that language.
    bool Load(char language);
    // The caption of every box (UTF-8): the product's name once it is known.
    void SetCaption(const std::string& caption);

    const platform::StringTable& Table() const { return m_table; }
    // The language of the table loaded: 'D' or 'F'.
    char Language() const { return m_language; }
    // A text by number, UTF-8.
    std::string Text(int number) const;

    // A box with the text of the number, %1... filled with args and suffix
    // appended.
    int Show(int number, const std::vector<std::string>& args = {},
             platform::Buttons buttons = platform::Buttons::Ok, platform::Icon icon = platform::Icon::Error,
             int defaultButton = 0, const std::string& suffix = std::string()) const;
    // A box with a text of the script or one that has no number (UTF-8).
    int ShowText(const std::string& text, platform::Buttons buttons = platform::Buttons::Ok,
                 platform::Icon icon = platform::Icon::Error, int defaultButton = 0) const;

private:
    platform::StringTable m_table;
    char m_language = 'F';
    std::string m_caption;  // Windows-1252
};
