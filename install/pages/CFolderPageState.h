#pragma once
// The install-folder page (template 104): the folder the program goes to,
// Browse's rule for it, and OK only when the driver's folder check accepts.
#include <functional>
#include <string>

#include "install/pages/CInstallPageState.h"
#include "install/pages/CPersonalData.h"

class CFolderPageState : public CInstallPageState {
public:
    static constexpr int kTemplate = 104;
    static constexpr int kBrowseTitle = 40034;
    static constexpr int kMaxFolder = 100;

    using CInstallPageState::CInstallPageState;

    std::string folder;
    // Its last name is the program's folder name.
    std::string defaultFolder;
    CPersonalData personal;
    // The driver's folder check: true when the folder may be used (it
    // reports a refusal itself).
    std::function<bool(const std::string&)> folderCheck;

    std::string ProgramFolderName() const;
    // Where the folder choice opens: the parent of the current folder.
    std::string BrowseStart() const;
    // A chosen folder becomes the folder, with the program's folder name
    // appended unless the chosen folder already ends with it.
    void Browsed(const std::string& chosen);
    // OK: true when the page may end with it.
    bool Accept() const;
};
