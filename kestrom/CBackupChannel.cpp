#include "kestrom/CBackupChannel.h"

#include <algorithm>

#include "kestrom/BackupList.h"

namespace {

// The window counts in a long: large ranges are shown in KiB steps.
constexpr int64_t kLargeRange = 0x7FFFFFFF;

}  // namespace

CBackupChannel::CBackupChannel()
    : m_progress(CWaitState::kOperationTemplate)
{
}

CBackupChannel::~CBackupChannel()
{
    Close();
}

void CBackupChannel::OpenProgress()
{
    if (!BackupQuiet())
        m_progress.Open2();
}

void CBackupChannel::SetProgress(int64_t range, int textNumber)
{
    m_range = range;
    m_done = 0;
    m_scale = range > kLargeRange ? 10 : 0;
    m_progress.SetRange(static_cast<long>(range >> m_scale));
    m_progress.SetText(textNumber);
}

void CBackupChannel::Advance(int64_t bytes)
{
    m_done += bytes;
    m_progress.SetProgress(static_cast<long>(std::min(m_done, m_range) >> m_scale));
}

void CBackupChannel::Close()
{
    m_volume.Close();
    m_reader.Close();
    if (!BackupQuiet())
        m_progress.Close();
}
