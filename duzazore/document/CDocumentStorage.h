#pragma once
// The road between a payroll file on disk and a loaded document: opening
// under the safe-save protocol with the recovery choices, the load marker
// (".USS", present only while a load runs), the working save (".S~L"
// beside the working copy), the password question, and saving through the
// working copy with the previous version kept as ".SA~6".
#include <string>

#include "kestrom/CSavedDocument.h"
#include "kestrom/CSecureSave.h"

class CDuzazoreDoc;

class CDocumentStorage : public CSavedDocument {
public:
    static constexpr int kMsgNotPayrollFile = 654;
    static constexpr int kMsgInUse = 520;
    static constexpr int kMsgTruncated = 41050;
    static constexpr int kMsgLostData = 71;
    static constexpr int kMsgWorkingSave = 41004;
    static constexpr int kMsgReadOnly = 72;
    static constexpr int kMsgAlwaysSave = 42040;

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

    // The files around a document.
    static std::string LoadMarker(const std::string& path);
    static std::string PreviousVersion(const std::string& path);
    std::string WorkingSave() const;
    const char* WorkingCopy() const { return m_save.GetTempName(); }

    // A failed copy-back: the document must be saved again.
    void SetModifiedFlag(int modified) override;

private:
    enum class Status { Finished, InProgress };
    bool LoadDocument(const std::string& path);
    bool ChooseRecovery(const std::string& path, std::string& file);
    bool ReadArchive(const std::string& file);

    CDuzazoreDoc& m_document;
    CSecureSave m_save;
    Status m_status = Status::Finished;
    bool m_deleteMarker = false;
};
