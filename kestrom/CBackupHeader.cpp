#include "kestrom/CBackupHeader.h"

#include <tuple>

#include "kestrom/BackupList.h"
#include "kestrom/CVolumeReader.h"

namespace {

constexpr uint16_t kSignature1 = 0xDADA;
constexpr uint16_t kSignature2 = 0x4132;
constexpr uint16_t kVersionBlock = 3;
constexpr uint16_t kNamesBlock = 2;
constexpr uint16_t kVolumeBlock = 6;
constexpr uint16_t kFileTable = 1;
constexpr uint16_t kEntry = 2;
constexpr int kNewestMajor = 2;
constexpr int kNewestMinor = 4;
constexpr int kNewestLetter = 0x7B;

bool Expect(CVolumeReader& reader, uint16_t mark)
{
    uint16_t word = 0;
    return reader.ReadWord(word) && word == mark;
}

}  // namespace

std::string CBackupHeader::NamesList() const
{
    std::string list;
    for (size_t i = 0; i < m_names.size(); ++i)
        list += (i ? "|" : "") + m_names[i];
    return list;
}

int64_t CBackupHeader::SizeSum() const
{
    int64_t sum = 0;
    for (int32_t size : m_sizes)
        sum += size;
    return sum;
}

std::string CBackupHeader::Bytes() const
{
    std::string out;
    AppendWord(out, kSignature1);
    AppendWord(out, kSignature2);
    AppendWord(out, kVersionBlock);
    AppendWord(out, static_cast<uint16_t>(m_major));
    AppendWord(out, static_cast<uint16_t>(m_minor));
    AppendWord(out, static_cast<uint16_t>(m_letter));
    if (HasNamesBlock()) {
        AppendWord(out, kNamesBlock);
        AppendArchiveString(out, m_firstFileName);
        AppendArchiveString(out, m_sourceFolder);
    }
    AppendWord(out, kVolumeBlock);
    AppendDword(out, m_identifier);
    AppendWord(out, static_cast<uint16_t>(m_volumeIndex));
    AppendWord(out, static_cast<uint16_t>(m_volumeCount));
    AppendDword(out, m_payloadSize);
    AppendArchiveString(out, m_dateText);
    AppendArchiveString(out, m_comment);
    AppendWord(out, kFileTable);
    AppendWord(out, static_cast<uint16_t>(m_names.size()));
    for (size_t i = 0; i < m_names.size(); ++i) {
        AppendWord(out, kEntry);
        AppendArchiveString(out, m_names[i]);
        AppendDword(out, static_cast<uint32_t>(i < m_sizes.size() ? m_sizes[i] : 0));
    }
    return out;
}

bool CBackupHeader::FindSignature(CVolumeReader& reader)
{
    uint8_t window[4];
    if (reader.Read(window, 4) != 4)
        return false;
    if (window[0] == 0xDA && window[1] == 0xDA && window[2] == 0x32 && window[3] == 0x41)
        return true;
    // The first window examined starts at the third byte.
    window[0] = window[2];
    window[1] = window[3];
    if (reader.Read(window + 2, 2) != 2)
        return false;
    while (!(window[0] == 0xDA && window[1] == 0xDA && window[2] == 0x32 && window[3] == 0x41)) {
        window[0] = window[1];
        window[1] = window[2];
        window[2] = window[3];
        if (!reader.ReadByte(window[3]))
            return false;
    }
    return true;
}

bool CBackupHeader::ReadVolumeBlock(CVolumeReader& reader)
{
    uint16_t index = 0;
    uint16_t count = 0;
    if (!Expect(reader, kVolumeBlock) || !reader.ReadDword(m_identifier) || !reader.ReadWord(index) ||
        !reader.ReadWord(count) || !reader.ReadDword(m_payloadSize) || !reader.ReadString(m_dateText) ||
        !reader.ReadString(m_comment))
        return false;
    m_volumeIndex = index;
    m_volumeCount = count;
    return true;
}

int CBackupHeader::ReadFileTable(CVolumeReader& reader)
{
    uint16_t count = 0;
    if (!Expect(reader, kFileTable) || !reader.ReadWord(count) || count > kMaxBackupItems)
        return kBadFormat;
    m_names.clear();
    m_sizes.clear();
    for (int i = 0; i < count; ++i) {
        std::string name;
        uint32_t size = 0;
        if (!Expect(reader, kEntry) || !reader.ReadString(name) || !reader.ReadDword(size) ||
            !IsSafeArchiveName(name, true))
            return kBadFormat;
        m_names.push_back(name);
        m_sizes.push_back(static_cast<int32_t>(size));
    }
    return 0;
}

int CBackupHeader::Read(CVolumeReader& reader)
{
    uint16_t major = 0;
    uint16_t minor = 0;
    uint16_t letter = 0;
    if (!FindSignature(reader) || !Expect(reader, kVersionBlock) || !reader.ReadWord(major) ||
        !reader.ReadWord(minor) || !reader.ReadWord(letter))
        return kBadFormat;
    m_major = major;
    m_minor = minor;
    m_letter = letter == 0x20 ? kNewestLetter : letter;
    if (std::make_tuple(m_major, m_minor, m_letter) >
        std::make_tuple(kNewestMajor, kNewestMinor, kNewestLetter))
        return kNewerFormat;
    m_firstFileName.clear();
    m_sourceFolder.clear();
    if (HasNamesBlock()) {
        if (!Expect(reader, kNamesBlock) || !reader.ReadString(m_firstFileName) ||
            !reader.ReadString(m_sourceFolder))
            return kBadFormat;
        if (!m_firstFileName.empty() && !IsSafeArchiveName(m_firstFileName, false))
            return kBadFormat;
    }
    if (!ReadVolumeBlock(reader))
        return kBadFormat;
    return ReadFileTable(reader);
}
