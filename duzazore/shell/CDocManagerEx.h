#pragma once
// The program's document manager: its document templates, the open and save
// prompts for payroll files, the recent-file list, and the recovery open,
// which refuses a file that is already open.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "duzazore/shell/CRecentFileList.h"

class CDocTemplate;
class CShellDocument;

class CDocManagerEx {
public:
    static constexpr int kOpenFilters = 50;
    static constexpr int kRecoveryOpenTitle = 51;
    static constexpr int kAlreadyOpenMessage = 52;
    static constexpr int kSaveFilters = 64;
    static constexpr int kOpenTitle = 61440;
    static constexpr int kReadOnlyBox = 1040;

    CDocManagerEx();
    ~CDocManagerEx();

    // The recovery open's mode, one for the process: set by the recovery
    // open command, read by the document's loader, cleared by the prompts.
    static bool RecoveryMode();
    static void SetRecoveryMode(bool on);

    void AddTemplate(std::unique_ptr<CDocTemplate> docTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& Templates() const { return m_templates; }
    CRecentFileList& RecentFiles() { return m_recent; }
    const CRecentFileList& RecentFiles() const { return m_recent; }
    // Shows the window of a document opened again (set by the main window).
    void SetActivate(std::function<void(CShellDocument&)> activate) { m_activate = std::move(activate); }

    // The open or save prompt for a payroll file, titled by the string of
    // titleId; the chosen path, nothing on Cancel. An open prompt offers a
    // read-only box, whose state the next open takes.
    std::optional<std::string> DoPromptFileName(const std::string& fileName, int titleId, bool open);
    // The open command: prompt, then open; Cancel ends the recovery mode.
    CShellDocument* OnFileOpen();
    // Opens the file, or shows its document when it is open already (in
    // the recovery mode that is refused with message 52).
    CShellDocument* OpenDocumentFile(const std::string& path);
    // The read-only box of the last open prompt, cleared once taken.
    bool TakeReadOnly() { return std::exchange(m_readOnly, false); }

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    CRecentFileList m_recent;
    std::function<void(CShellDocument&)> m_activate;
    bool m_readOnly = false;
};

// A table's filter text with line feeds ("Name\n*.x\n...") as a prompt's
// filter ("Name|*.x|...||"), and the extension of its first pattern.
std::string PromptFilter(const std::string& lines);
std::string FirstExtension(const std::string& lines);
