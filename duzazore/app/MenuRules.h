#pragma once
// Which entries the menu bar keeps for the program's state: the main
// window takes menu 3 with an active document and menu 2 without, then
// removes what the state leaves without use.
#include <string>
#include <vector>

#include "duzazore/app/MenuResource.h"

struct MenuState {
    bool withDocument = false;
    bool transferInstalled = false;
    bool suiteMode = false;
    bool languageFixedBySetup = false;
    bool hasCompanyText = false;
    bool postingLink = false;
    bool simplified = false;
    // The maker's questions page exists in the language shown.
    bool questionsOffered = true;
    // Language libraries loaded: French, German, Italian, English.
    bool languageLoaded[4] = {true, false, false, false};
    // Text of the undo-posting entry inserted with the posting link.
    std::string undoPostingText;
    // The files opened last, newest first (native paths): they take the
    // place of the entry 57616 as the commands 57616 on.
    std::vector<std::string> recentFiles;
};

namespace menurules {

// The commands the simplified mode removes.
const std::vector<int>& SimplifiedRemovals();

void Apply(std::vector<MenuItem>& bar, const MenuState& state);

// The text of a recent file's entry: "&1 " and the path, its folders cut
// to "..." when it is long.
std::string RecentFileText(int index, const std::string& path);

}  // namespace menurules
