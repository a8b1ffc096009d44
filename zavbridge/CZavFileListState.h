#pragma once
// What dialogs 130 (payment files) and 132 (BVR files) share without their
// windows: the files of a folder with their state (".old" once sent or
// taken in), ticks, the note of the selected file, copying, marking and
// deleting files, the folder list, and what closing stores. The windows show
// the rows and hand the clipboard texts on.
#include <functional>
#include <string>
#include <vector>

#include "platform/DialogState.h"

namespace zav {

struct ZavChanel;

struct ZavFileRow {
    std::string path;
    std::string name;
    // The columns, the state text last.
    std::vector<std::string> texts;
    bool old = false;  // new files are drawn bold
    bool ticked = false;
};

class CZavFileListState : public platform::DialogState {
public:
    // Old files listed at most, unless all are asked for.
    static constexpr int kOldLimit = 10;

    // The remembered folders with the channel's one chosen; the list with
    // its limit.
    virtual void Open();
    const std::vector<std::string>& Folders() const { return m_folders; }
    const std::string& Folder() const { return m_folder; }
    // Another folder of the list (1002), or one chosen by the browser (1011),
    // which becomes the list's second entry.
    void ChangeFolder(const std::string& folder);
    void AddBrowsedFolder(const std::string& folder);
    // Check box 1024: every old file listed.
    bool listAll = false;
    void SetListAll(bool all);

    const std::vector<ZavFileRow>& Rows() const { return m_rows; }
    int Selected() const { return m_selected; }
    void Select(int row);
    void Tick(int row, bool on);
    void UntickAll();
    void TickNew();
    void TickOld();
    bool AnyTicked() const;
    bool HasSelection() const { return m_selected >= 0; }
    // The selected file's note, after its first line.
    std::string InfoText() const;

    // 1013: the selected file's path goes to the clipboard.
    void CopyPath();
    // 1015: the selected file is marked, then its path copied.
    void MarkSelected();
    // 1020, 1021: after a Yes, the ticked files are marked or deleted.
    void MarkTicked();
    void DeleteTicked();
    // "Fermer": the settings line and the folder list are written back;
    // false (the user told) when the line does not fit the document.
    virtual bool Close();

    // Receives each text for the clipboard (each line ends with CR LF).
    std::function<void(const std::string&)> onClipboard;

protected:
    // folder is the channel's folder shown; the texts are string numbers.
    CZavFileListState(ZavChanel& channel, std::string& folder, int markQuestion, int oldText, int newText);

    // The paths of the files, the one to stand first first.
    virtual std::vector<std::string> FindFiles() const = 0;
    // The columns of a file's row without its state.
    virtual std::vector<std::string> RowTexts(const std::string& name) const = 0;
    // The info pane of a file without a note.
    virtual std::string NoNoteText(const std::string&) const { return std::string(); }
    // The ticks changed.
    virtual void TicksChanged() { }

    void Fill(bool limit);
    // The plain files of a folder matching a pattern, sorted without regard
    // to case; names beginning with "." are left out.
    static std::vector<std::string> FindNames(const std::string& folder, const std::string& pattern);
    // Appends ".old"; the new path or empty (the name is then added to failed).
    std::string Mark(const ZavFileRow& row, std::string& failed);
    void ToClipboard(const std::string& path);

    ZavChanel& m_channel;

private:
    std::string& m_folder;
    int m_markQuestion;
    int m_oldText;
    int m_newText;
    std::vector<std::string> m_folders;
    std::vector<ZavFileRow> m_rows;
    int m_selected = -1;
    std::string m_lastCopied;
};

}  // namespace zav
