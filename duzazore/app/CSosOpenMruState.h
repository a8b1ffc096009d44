#pragma once
// Dialog 340 "Ouverture SOS": the recovery open offers the files opened last,
// then a blank line, then "any payroll file" (the open prompt follows).
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CSosOpenMruState : public platform::DialogState {
public:
    static constexpr int kTemplate = 340;
    static constexpr int kList = 1003;
    static constexpr int kAnyFileLabel = 1215;

    // The recent files (full paths) and the folder their names are shown
    // relative to.
    CSosOpenMruState(std::vector<std::string> recentFiles, std::string currentFolder);

    // The lines of the list; the any-file line holds the label's text.
    std::vector<std::string> Lines(const std::string& anyFileText) const;
    // OK is offered on every line but the blank one.
    bool OkEnabled(int line) const;
    // OK on the line: false (nothing happens) on the blank line.
    bool Choose(int line);

    std::string m_path;
    bool m_anyFile = false;

private:
    std::vector<std::string> m_files;
    std::string m_folder;
};
