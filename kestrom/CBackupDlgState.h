#pragma once
// What the backup dialog (4096) receives and returns: the destination kind,
// the archive path, the date text and comment written into the header, and
// the names the header records.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CBackupDlgState : public platform::DialogState {
public:
    static constexpr int kTemplate = 4096;

    int m_kind = 0;  // CBackupWriter::Kind
    std::string m_extension;
    std::string m_dateText;
    std::string m_archivePath;
    std::string m_comment;
    std::string m_list;
    std::string m_nameValue;
    std::vector<int32_t> m_sizes;
    std::string m_documentFolder;
    // The name value of the header's first file name.
    std::string m_baseName;
    // The source folder recorded in the header.
    std::string m_sourceFolder;
    int m_slots = 0;
};
