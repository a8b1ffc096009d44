#pragma once
// The road between a payroll file on disk and a loaded document: opening
// under the safe-save protocol with the recovery choices, the load marker
// (".USS", present only while a load runs), the working save (".S~L"
// beside the working copy), the password question, and saving through the
// working copy with the previous version kept as ".SA~6".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "duzazore/document/COpenReport.h"
#include "kestrom/CSavedDocument.h"
#include "kestrom/CSecureSave.h"

class CDuzazoreDoc;
class CValueSet;
class CPostingLibrary;
class CDatabase;

class CDocumentStorage : public CSavedDocument {
public:
    static constexpr int kMsgNotPayrollFile = 654;
    static constexpr int kMsgInUse = 520;
    // A link at the file's name that leads nowhere, one that leads to
    // itself, a folder at the name or at the link's end.
    static constexpr int kMsgLinkNowhere = 41133;
    static constexpr int kMsgLinkLoop = 41134;
    static constexpr int kMsgFolder = 41135;
    static constexpr int kMsgTruncated = 41050;
    static constexpr int kMsgLostData = 71;
    static constexpr int kMsgWorkingSave = 41004;
    static constexpr int kMsgReadOnly = 72;
    static constexpr int kMsgAlwaysSave = 42040;
    static constexpr int kMsgDiskLow = 41131;
    static constexpr int kMsgBackupUnsaved = 41062;
    static constexpr int kMsgRestoreUnsaved = 41063;
    // Older files (".sal").
    static constexpr int kMsgPatchMissing = 60;
    static constexpr int kStrReadingDatabases = 61;
    static constexpr int kMsgDatabaseUnreadable = 41000;
    static constexpr int kMsgEmployeesLost = 41002;
    static constexpr int kMsgOldUnreadable = 41129;
    static constexpr int kMsgNoPreviousProgram = 41132;

    explicit CDocumentStorage(CDuzazoreDoc& document);
    ~CDocumentStorage() override;

    // The application's explicit recovery request (the next load asks), and
    // the automatic backup chosen in the recovery dialog for a restore.
    bool m_recoveryRequested = false;
    std::string m_restoreSource;
    std::string m_helpFile;

    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path, bool saveAs = false);
    // True when the document may be closed: saved, or not to be saved.
    bool SaveModified();
    // False when the last save did not reach the file: nothing is released.
    bool OnCloseDocument();

    // After a model merge that changed items: what they changed is computed
    // again for the company, the groups and every salary, under the notice;
    // a salary left as made (IsLeftAsMade) stays as it was. The salaries
    // whose figures changed show in one change window; the open's report
    // names those left as made that the update would change; either marks
    // the document modified.
    void RecalcAfterModelMerge();
    // What the open changed in the file, shown once it is open; each step
    // of the open that changes the file adds its paragraph.
    COpenReport& OpenReport() { return m_openReport; }

    // A text longer than limit: its first 3 characters, "..." and its end
    // from a separator, limit characters at most.
    static std::string ShortenPath(const std::string& text, int limit);

    // Tests only: the free KB of a folder's disk (null: the real one).
    using FreeSpaceProbe = uint32_t (*)(const char* folder);
    static void SetFreeSpaceProbe(FreeSpaceProbe probe);

    // The files around a document.
    static std::string LoadMarker(const std::string& path);
    static std::string PreviousVersion(const std::string& path);
    std::string WorkingSave() const;
    // The working save of a document at this path.
    static std::string WorkingSaveOf(const std::string& path);
    const char* WorkingCopy() const { return m_save.GetTempName(); }

    // The backup file set of the document (or of path): the name value, the
    // payroll file, and when linked to accounting its optional exchange
    // files; folder receives the document's folder with its separator.
    // False when the path has no folder or its file name no '.'. Without
    // posting a facade of the posting library is opened for the call.
    bool GetBackupFileSet(std::string& set, std::string& folder, const std::string* path = nullptr,
                          CPostingLibrary* posting = nullptr) const;
    // The backup command: a backup of the payroll file and its companions.
    void OnBackup();
    // The restore command. Returns the restored file's path, once the
    // document's file is released and its load marker deleted: the caller
    // closes the document and opens that path. Empty when nothing was
    // restored: the document stays open and reserved as it was.
    std::string OnRestore();
    // Writes the document to its working save when changes are pending;
    // false when nothing was written.
    bool WriteWorkingSave();
    // A tick of the document window's timer (once a second).
    void OnAutosaveTimer();

    // A failed copy-back: the document must be saved again.
    void SetModifiedFlag(int modified) override;

private:
    enum class Status { Finished, InProgress };
    bool LoadDocument(const std::string& path);
    bool ChooseRecovery(const std::string& path, std::string& file);
    // False when the file does not open; a file found damaged opens only
    // once chosen in the recovery, with what was read.
    bool ReadArchive(const std::string& file, bool chosenInRecovery);
    // The file as the current format holds it, from the password question
    // to the recalculations after the model merge.
    bool LoadCurrentFormat(const std::string& path, bool readOnly);
    // An older file: its archive read into the patch model and its
    // databases converted (the load may have to run again, m_restart).
    // workingFile receives a database working copy that was read.
    bool LoadOldDocument(const std::string& path, const std::string& file, bool chosenInRecovery,
                         std::string& workingFile);
    bool ReadOldFile(const std::string& file, bool probe);
    bool ReadPatchModel();
    // The three databases of the older file: false when one cannot be read.
    bool ReadOldDatabases(const std::string& path, bool chosenInRecovery, std::string& workingFile);
    // An employee database shorter than the archive recorded is replaced
    // by its previous copy when that one reads.
    void CheckOldEmployeeCount(const std::string& path, std::unique_ptr<CDatabase>& db);
    // The question of a protected file; false when refused.
    bool AskFilePassword(bool readOnly);
    // The model's items, tabs, payment definitions and presentations merged
    // into the loaded document; message 62 when the model cannot be opened.
    void MergeModel();
    // Geneva's tables at the 195 hours an older import gave them get 180,
    // and the open's notes name them.
    void BringOldGenevaHoursTo180();
    // Of the employee's salaries of the periods, left as made, those whose
    // figures the update would change: made again on a copy and compared.
    static std::vector<int> ChangedIfMadeAgain(const CValueSet& employee, const std::vector<int>& periods);
    // The group values of older documents carried into their employees.
    void CarryOverGroupValues();
    // The automatic backup that follows the copy-back of a save.
    void ArmAutomaticBackup();
    void WarnIfDiskLow() const;
    // False when the user declined to open a file of an older version.
    bool AcceptOlderFormat(const std::string& path) const;
    void NotePathKind();
    bool WorkingSaveOn() const;
    // A facade of the posting library for one call; null when none opens.
    static std::unique_ptr<CPostingLibrary> OpenPosting();
    // A document linked to accounting hands its stamp to the exchange file
    // of path, which adopts it when it differs.
    void ControlPostingStamp(const std::string& path);

    CDuzazoreDoc& m_document;
    CSecureSave m_save;
    Status m_status = Status::Finished;
    bool m_deleteMarker = false;
    // The chunk archive found no chunk stream: an older file.
    bool m_oldFormat = false;
    // An older file's database could not be read: the load runs again.
    bool m_restart = false;
    COpenReport m_openReport;
};
