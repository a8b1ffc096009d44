#pragma once
// The restore's target dialog (4098 interactive, 4200 for a known archive):
// the backup's comment and date, and where the file is to be restored,
// proposed from the recorded path, the program's working folders and the
// archive's own folder. OK needs the restore engine's consent to replace.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CRestoreTargetState : public platform::DialogState {
public:
    static constexpr int kInteractiveTemplate = 4098;
    static constexpr int kKnownArchiveTemplate = 4200;
    enum Control {
        kHelp = 1000,
        kComment = 1003,
        kDate = 1004,
        kArchive = 1005,
        kBrowse = 1008,
        kDetails = 1011,
        kTargets = 1015,
        kIcon = 201,
        kProduct = 203,
    };

    std::string m_archivePath;
    std::string m_target;
    // Where the backup came from: its source folder and first file name.
    std::string m_backupFrom;
    std::string m_comment;
    std::string m_dateText;
    std::string m_namesList;
    std::string m_firstName;
    std::string m_sourceFolder;
    std::vector<int32_t> m_sizes;

    // The document extension without its point ("cre" when the list's first
    // name has none), the proposed targets, the selected one and the text of
    // the edit field.
    std::string m_documentExtension;
    std::vector<std::string> m_targets;
    int m_selected = 0;
    std::string m_targetText;
    bool m_folderRefused = false;

    void Init();
    // The text 203 of dialog 4200: "Pour le logiciel ..." (empty for a short
    // archive path), and the archive's name shown in 1005.
    std::string ProductText() const;
    std::string ArchiveName() const;
    // Before the first painting: a missing source folder is created when the
    // user agrees; else the second proposal is selected.
    void FirstPaint();
    void Select(int index);
    // "Parcourir...": true when a file was chosen and accepted (the dialog
    // then ends as with OK).
    bool Browse();
    // OK: true when the target may be replaced (the dialog then ends).
    bool Ok();
    // "Détails...": the backup's files, read-only.
    void ShowDetails() const;

private:
    void FillTargets();
};
