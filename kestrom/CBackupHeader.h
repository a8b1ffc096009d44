#pragma once
// The header every volume of a backup archive starts with: signature, format
// version, the names block (first file name and source folder, from 2.2 on),
// the volume block and the file table. All integers little-endian.
#include <cstdint>
#include <string>
#include <vector>

class CVolumeReader;

class CBackupHeader {
public:
    static constexpr int kBadFormat = 40104;
    static constexpr int kNewerFormat = 40105;

    int m_major = 2;
    int m_minor = 2;
    int m_letter = 'a';
    std::string m_firstFileName;
    std::string m_sourceFolder;
    uint32_t m_identifier = 0;
    int m_volumeIndex = 0;
    int m_volumeCount = 1;
    uint32_t m_payloadSize = 0;
    std::string m_dateText;
    std::string m_comment;
    // The file table: names as listed ("%1" kept, type removed) and sizes
    // (-1 for a file that did not exist, 0 for a directory entry).
    std::vector<std::string> m_names;
    std::vector<int32_t> m_sizes;

    // From 2.0 on the payload is one gzip stream; before, the files' bytes.
    bool Compressed() const { return m_major >= 2; }
    bool HasNamesBlock() const { return m_major > 2 || (m_major == 2 && m_minor > 1); }
    // The names joined with '|'.
    std::string NamesList() const;
    // Sum of the table's sizes.
    int64_t SizeSum() const;

    // The header's bytes (fields up to the file table).
    std::string Bytes() const;
    // Reads a header: 0, kBadFormat (wrong layout, damaged, too many entries,
    // a name that is not a plain relative name) or kNewerFormat. A header
    // that does not start with the signature is read from the first
    // signature found further on.
    int Read(CVolumeReader& reader);

private:
    bool FindSignature(CVolumeReader& reader);
    bool ReadVolumeBlock(CVolumeReader& reader);
    int ReadFileTable(CVolumeReader& reader);
};
