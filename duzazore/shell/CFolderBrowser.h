#pragma once
// The folder prompt: the user picks a folder, starting from the folder chosen
// last in this run (or the one given first).
#include <string>

class CFolderBrowser {
public:
    // Texts Windows-1252, folders native paths; the folder becomes the
    // preselection of the next prompt.
    CFolderBrowser(const std::string& folder, const std::string& title);

    // platform::kOk with the chosen folder kept, else platform::kCancel.
    int DoModal();
    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
    std::string m_title;
};
