#pragma once
// What one backup or restore run holds: the volume open for writing or
// reading and the progress window (template 201), which stays closed while
// backups are quiet.
#include <cstdint>
#include <string>

#include "kestrom/CMyFile.h"
#include "kestrom/CVolumeReader.h"
#include "kestrom/CWaitState.h"

class CBackupChannel {
public:
    CBackupChannel();
    ~CBackupChannel();
    CBackupChannel(const CBackupChannel&) = delete;
    CBackupChannel& operator=(const CBackupChannel&) = delete;

    // Opens the progress window unless backups are quiet.
    void OpenProgress();
    void SetProgress(int64_t range, int textNumber);
    void Advance(int64_t bytes);
    // Closes the volume and, unless backups are quiet, the progress window.
    void Close();

    CMyFile m_volume;
    CVolumeReader m_reader;

private:
    CWaitState m_progress;
    int64_t m_range = 0;
    int64_t m_done = 0;
    int m_scale = 0;
};
