#pragma once
// Writes a backup archive: the listed files compressed into one gzip payload
// (in a private temporary file), then cut into volumes of at most the
// volume capacity, each starting with the whole header. Volume i goes to
// the destination with its last character replaced by '1' + i. Volumes are
// written under temporary names and take their own names only once all are
// complete, so that a failed backup leaves an earlier one of the same name
// as it was. A temporary name is the volume's, hidden and marked
// (".<name>.twin~" and six letters or digits): the next backup of the name
// removes the ones a stopped backup left, and no other file.
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class CBackupChannel;
class CGzipStream;

class CBackupWriter {
public:
    enum Kind { kFloppy = 0, kMail = 1, kEncryptedArchive = 2, kChosenFile = 3 };
    // Payload bytes per volume on a hard disk or network drive.
    static constexpr int64_t kVolumeCapacity = 99980000;
    static constexpr int kMaxVolumes = 9;

    std::string m_destination;
    std::string m_dateText;
    std::string m_comment;
    std::string m_readFolder;
    std::string m_nameValue;
    // Name value of the header's first file name.
    std::string m_firstNameValue;
    std::string m_list;
    // Source folder recorded in the header.
    std::string m_recordedFolder;
    // The folder of the files as their owner keeps them, when the read
    // folder holds working copies: a backup is never readable by more users
    // than the files it copies.
    std::string m_originalFolder;
    int m_kind = kChosenFile;

    // 1 when every volume was written; otherwise what was begun is deleted
    // and the files of the destination are untouched. A list none of whose
    // files exists is refused with a message before anything is written.
    int Write();

    // Volumes for a payload: an exact multiple of the capacity ends with a
    // volume that holds its header alone.
    static int VolumeCount(int64_t payloadSize, int64_t capacity);
    // Tests: payload bytes per volume instead of the standard capacity (0 restores it).
    static void SetCapacityForTests(int64_t capacity);
    // Tests only: called with the step's name once a volume's temporary file
    // is made ("begun"), once it is on the disk ("flushed") and once it
    // replaced the older archive ("published"), so that a test can stop the
    // process there.
    using FaultPoint = void (*)(const char* step);
    static void SetFaultPoint(FaultPoint point) { s_faultPoint = point; }

private:
    // The path of the first file asked for when none of them exists (the
    // required files, or the optional ones of a list without any); empty
    // when one does.
    std::string NoFileFound() const;
    bool CompressFileList(CBackupChannel& channel, const std::string& payload);
    bool AppendFile(CBackupChannel& channel, CGzipStream& gz, const std::string& path, int64_t size,
                    int64_t& copied);
    int64_t Capacity();
    bool OpenVolume(CBackupChannel& channel, int index, int count, uint32_t payloadSize);
    bool CopySlice(CBackupChannel& channel, const std::string& payload, int64_t offset, int64_t length);
    void CannotCreate(const std::string& path);
    // Narrows the permissions of the backup to those of the copied file.
    void LimitModeTo(const std::string& original);
    // Gives each finished volume its own name once it is on the disk; false
    // (and the rest deleted) when one cannot take it.
    bool PublishVolumes();
    static void Fault(const char* step);

    static FaultPoint s_faultPoint;

    uint32_t m_identifier = 0;
    std::time_t m_backupDate = 0;
    // When this backup began: a temporary file last written before was left
    // by a backup that stopped.
    timespec m_began{};
    // The permissions every file copied allows.
    mode_t m_modeLimit = 0777;
    std::vector<int32_t> m_sizes;
    struct Volume {
        std::string temporary;
        std::string path;
    };
    std::vector<Volume> m_begun;
};
