#pragma once
// The safe open and save of one document file, shared by several stations
// through a common folder. Beside the document lie a lock file (path +
// ".lock", held only while one station reserves, saves or copies back) and
// an open marker (path + ".open": computer, user and date, held for as long
// as the station keeps the document open). A save is written into a working
// copy in the user's private temporary folder and copied back over the
// document by a worker thread, replacing it in one step.
//
// Share modes are advisory locks (platform::SharedFile): only programs using
// this protocol respect them. Paths keep their case.
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kestrom/CDllString.h"
#include "platform/SharedFile.h"

class CSavedDocument;

class CSecureSave {
public:
    enum Type { kFree = 0, kOpen = 1, kSave = 2 };
    enum State { kAvailable = 0, kInUse = 1, kNoWriteAccess = 2 };

    CSecureSave();
    // Waits for a copy-back, ends a reservation and releases the document.
    ~CSecureSave();
    CSecureSave(const CSecureSave&) = delete;
    CSecureSave& operator=(const CSecureSave&) = delete;

    // Reserves the document for opening (type 1) or saving (type 2); extra is
    // the room the caller keeps in the working copy's name. 1 reserved (see
    // IsFileLocked for the state), 0 refused after a message.
    int Reserve(const char* path, int type, int extra);
    // The state; with force not 0 the state becomes 2 (no write access).
    int IsFileLocked(int force);
    // The working copy of the document.
    const char* GetTempName() const { return m_tempName.c_str(); }
    // Keeps two previous versions of name: the character n places before its
    // end becomes ch for the previous one and '_' for the older one.
    int BackFile(CDllString name, int n, char ch);
    int FileToCopy(CDllString name);
    int FileToDelete(CDllString name);
    void SetNvBackup(const char* fileList, const char* folder, const char* third, const char* fourth);
    // Ends a reservation: a save is copied back on a worker thread, an open
    // holds and marks the document at once.
    int Finish(CSavedDocument* document);
    // Ends a reservation; with keep 0 the document is held and marked.
    void Done(int keep);
    // Undoes the renames of BackFile and ends the reservation.
    int Restore();
    // 1 when the document and its marker were released; 0 once after a
    // failed copy-back.
    int Close();
    // 1, or 0 once after a failed copy-back.
    int OkToClose();
    // A reservation, save or copy-back is under way.
    bool IsBusy() const { return m_busy != 0; }

    // 1 when the path (mode 2: its folder, for writing) is accessible, else 0
    // after message 213.
    static int TestDirectoryAccess(const char* path, int mode);

    // The working copy's path for a document: the temporary folder (with its
    // closing separator) followed by the document's path without its root; a
    // network path "\\server\x" keeps "$server\x", a drive other than the
    // temporary folder's keeps "$d\". Shortened so that its length plus
    // extra stays below 260.
    static std::string WorkingCopyName(const std::string& tempFolder, const std::string& path, int extra);

    // Tests only: called at each step of a save and of its copy-back with the
    // step's name, so that a test can stop the process there.
    using FaultPoint = void (*)(const char* step);
    static void SetFaultPoint(FaultPoint point);

    // The backup after a successful copy-back (folder + document name, file
    // list, working folder, fourth text, the document's own folder),
    // installed by the backup module.
    using AutoBackup = void (*)(const std::string& target, const std::string& fileList,
                                const std::string& workFolder, const std::string& fourth,
                                const std::string& documentFolder);
    static void SetAutoBackup(AutoBackup backup);

private:
    bool TryLock();
    bool TakeLock();
    void ReleaseLock();
    void ReleaseDocument();
    bool HoldDocument();
    bool WriteMarker();
    void DropMarker();
    void CheckDocument();
    void CheckMarker();
    void WaitIdle();
    void RunWorker();
    bool CopyBack();
    void RunAutoBackup();
    void DeleteQueued();
    void UndoRenames();
    void EndReservation();

    int m_type = kFree;
    int m_state = kAvailable;
    std::string m_path;
    std::string m_heldPath;
    std::string m_tempName;
    std::vector<std::pair<std::string, std::string>> m_renames;
    std::vector<std::string> m_copies;
    std::vector<std::string> m_deletes;
    std::string m_backupFiles;
    std::string m_backupFolder;
    std::string m_backupFourth;
    platform::SharedFile m_document;
    platform::SharedFile m_lock;
    platform::SharedFile m_marker;
    CSavedDocument* m_savedDocument = nullptr;
    std::thread m_worker;
    std::atomic<int> m_busy{0};
    std::atomic<int> m_failed{0};
};
