#pragma once
// The journal of a restore, beside its target: the folders and '_' copies
// the restore made, the swaps it is about to do, and the twin it writes the
// backup history through, each noted before it is done. A restore that ends
// removes it; one stopped on the way (killed, power lost) leaves it, and the
// next open of the target finishes the swaps once they had begun, or else
// removes what the restore made, and tells the clerk which. A journal a
// restore still holds (locked) is left alone.
#include <sys/types.h>

#include <string>

class CRestoreJournal {
public:
    // kForeign: a file at the journal's name that is no journal of a
    // restore; it is left as it is. kMixed: swaps had begun, but copies of
    // the restore could not be told for its own (their file system gave
    // them other identities): those are not swapped, the files in place may
    // be some restored, some not, and the copies are kept.
    enum Outcome { kNothing = 0, kFinished = 1, kUndone = 2, kForeign = 3, kMixed = 4 };
    static constexpr int kMsgFinished = 40133;
    static constexpr int kMsgUndone = 40134;
    static constexpr int kMsgCopyNameTaken = 47800;
    static constexpr int kMsgJournalNameTaken = 47801;
    static constexpr int kMsgMixed = 47802;

    CRestoreJournal() = default;
    ~CRestoreJournal();
    CRestoreJournal(const CRestoreJournal&) = delete;
    CRestoreJournal& operator=(const CRestoreJournal&) = delete;

    static std::string PathOf(const std::string& target);

    // Starts the journal of a restore into folder (with its separator) of
    // target; false when it cannot be made.
    bool Begin(const std::string& folder, const std::string& target);

    // Makes the folders of the relative name (its last part excluded) that
    // are missing, and the file itself, new, with mode: Taken when a file
    // is at its name already, Failed when a part cannot be made.
    enum class Made { Yes, Taken, Failed };
    Made MakeFile(const std::string& name, mode_t mode);

    // Notes the swap of the restored name for the current one, the current
    // one keeping the kept name; Commit notes that all are noted, after
    // which an interrupted restore is finished, not undone.
    void NoteSwap(const std::string& restored, const std::string& current, const std::string& kept);
    void Commit();
    // Does the swap of the names relative to the folder.
    static void Swap(const std::string& folder, const std::string& restored, const std::string& current,
                     const std::string& kept);

    // Replaces the file of the relative name by the text through a twin of
    // its own whose name is noted before it is made; the file keeps its
    // permissions, a new one gets newMode.
    bool ReplaceText(const std::string& name, const std::string& text, mode_t newMode);

    // Removes what the restore made, newest first, and the journal.
    void Undo();
    // The restore is complete: the journal goes.
    void End();

    // Finishes or undoes the restore into the target that an earlier run
    // left unfinished, and tells the clerk which (or that the files may be
    // mixed, naming the copies kept). A journal is known by
    // what the restore writes in it; anything else at its name stays.
    static Outcome Recover(const std::string& target);

    // Tests only: called at each step of the swaps (and between making a
    // file, folder or twin and noting it as made) with the step's name, so
    // that a test can stop the process there.
    using FaultPoint = void (*)(const char* step);
    static void SetFaultPoint(FaultPoint point) { s_faultPoint = point; }
    static void Fault(const char* step);
    // Tests only: files made at their names at once, as on file systems
    // that make no unnamed files.
    static void SetUnnamedFirst(bool unnamed) { s_unnamedFirst = unnamed; }

private:
    static FaultPoint s_faultPoint;
    static bool s_unnamedFirst;

    // A new file of the relative name, its identity noted ('M'); -1 (errno
    // EEXIST when a file is at the name) when none could be made.
    int CreateNoted(const std::string& name);

    bool Note(char kind, const std::string& a, const std::string& b = {}, const std::string& c = {});
    void Close(bool remove);

    std::string m_folder;
    std::string m_path;
    int m_fd = -1;
};
