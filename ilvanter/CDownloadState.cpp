/*
 * Copies an open reply into the target, one block per Tick, until the outcome leaves Running;
 * after that, further ticks change nothing.
 */
#include "ilvanter/CDownloadState.h"

#include <algorithm>
#include <vector>

#include "ilvanter/CDownloadTarget.h"
#include "ilvanter/HttpSource.h"

namespace ilvanter {

CDownloadState::CDownloadState(HttpSource& request, CDownloadTarget& file)
    : total(request.GetLength())
    , m_request(request)
    , m_file(file)
{
}

int CDownloadState::RangeMax() const
{
    // Whole blocks only: 50000 bytes give a range of 2.
    return total < 0 ? 0 : static_cast<int>(std::min<int64_t>(total / kBlock, INT32_MAX));
}

CDownloadState::Outcome CDownloadState::Tick()
{
    if (m_outcome != Outcome::Running)
        return m_outcome;
    // An announced length of 0 completes here without a read.
    if (total >= 0 && received >= total)
        return m_outcome = Outcome::Complete;
    std::vector<char> buffer(kBlock);
    // Never asks beyond the announced length: the third block of 50000 bytes is 10000.
    const size_t want = total < 0 ? kBlock : static_cast<size_t>(std::min<int64_t>(kBlock, total - received));
    const int64_t got = m_request.Read(buffer.data(), want);
    // An end before the announced length is a cut; without a length it is the normal end.
    if (got < 0 || (got == 0 && total >= 0))
        return m_outcome = Outcome::Cut;
    if (got == 0)
        return m_outcome = Outcome::Complete;
    if (!m_file.Write(buffer.data(), static_cast<size_t>(got)))
        return m_outcome = Outcome::Cut;
    received += got;
    if (total >= 0 && received >= total)
        m_outcome = Outcome::Complete;
    return m_outcome;
}

void CDownloadState::Cancel()
{
    if (m_outcome == Outcome::Running)
        m_outcome = Outcome::Cancelled;
}

}  // namespace ilvanter
