#pragma once
// Restores a backup archive into the target's folder: every volume's header
// is checked, the payload is copied out of the volumes and expanded into the
// listed files under temporary names ('_'), and only when all of them are
// complete are they swapped for the current files, each kept under a second
// name ('~'). Any failure or cancel leaves the current files as they were,
// and removes what the restore made, nothing else. A journal beside the
// target lets the next open finish a restore stopped during its swaps.
#include <cstdint>
#include <string>
#include <vector>

#include "kestrom/CBackupChannel.h"
#include "kestrom/CBackupHeader.h"
#include "kestrom/CRestoreJournal.h"

class CBackupRestore {
public:
    enum Mode { kInteractive = 0, kKnownArchive = 1, kDoNotOpen = 2, kSilent = 3 };

    explicit CBackupRestore(int mode)
        : m_mode(mode)
    {
    }

    // 0 when the user cancelled while volumes were opened, else 1 (Restored()
    // tells whether files were replaced).
    int Run(std::string& target, std::string archivePath, const std::string& targetExtension);
    bool Restored() const { return m_restored; }
    int Mode() const { return m_mode; }

    // The temporary name: without a separator beyond the first character,
    // the last n characters become c (n 0 appends it); else the folder part
    // before the first separator is marked the same way.
    static std::string MarkTempName(const std::string& name, char c, int n);

private:
    int OpenVolume(int index);
    int AskVolumeAgain(int message, int index);
    bool PrepareTarget();
    // The file is created (new with CMyFile::modeCreateNew, else emptied).
    int CopyFromVolumes(const std::string& path, int64_t length, unsigned creation);
    bool ExpandPayload(const std::string& payload);
    // The name's '_' copy, made new (its folders too) as private as the file
    // it replaces; empty, said (40005), when it cannot be made.
    std::string MakeCopy(const std::string& name);
    void SwapRestoredFiles();
    std::string Local(const std::string& name) const;
    // The marked name's path in the folder; empty when it would lead out.
    std::string Marked(const std::string& name, char c, int n) const;
    bool NamesStayInside() const;
    void Truncated(const std::string& path);
    bool ChooseFolderArchive();
    bool ChooseFloppyArchive();
    void Finish();

    int m_mode;
    bool m_restored = false;
    std::string m_target;
    std::string m_archivePath;
    std::string m_targetExtension;
    std::string m_folder;
    std::string m_nameValue;
    CBackupChannel m_channel;
    CBackupHeader m_header;
    CBackupHeader m_first;
    int m_volume = -1;
    CRestoreJournal m_journal;
};

// The entry points of a restore. folder gets a closing separator; target
// receives the restored document's full path. Non-zero when files were restored.
int BackupAutoRestore(const char* archivePath, const char* fileSet, const char* folder, const char* helpFile,
                      std::string& target);
// The target dialog's consent to replace a file: a missing file (nor its
// "-vk" twin) may be replaced; a file held by a program is refused (40123);
// an existing one after the user confirms (40111), made writable.
int ConfirmReplaceFile(const std::string& path);
int BackupRestore(const char* fileSet, const char* folder, const char* helpFile, std::string& target);
