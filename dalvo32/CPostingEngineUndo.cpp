// Taking series back, and reading the entries of a series back.
#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/CUndoEntriesState.h"

namespace dalvo {

namespace {

    constexpr int kTakenBack = 1019;

}  // namespace

int CPostingEngine::UndoList(int32_t last)
{
    if (last != m_lastSeries)
        return -1;
    CUndoEntriesState st(*this);
    st.firstSeries = m_lastSeries;
    if (platform::Ui().RunDialog(CUndoEntriesState::kTemplate, st) != platform::kOk)
        return kCancelled;
    m_undoLimit = st.firstSeries;
    return kDone;
}

int CPostingEngine::UndoLast(int32_t& last)
{
    if (UndoSeries(last) != kDone)
        return -1;
    // A write that fails leaves the caller's number: its salaries stay in
    // the accounting files.
    if (!WriteState(true, m_lastSeries))
        return kFileFailure;
    last = m_lastSeries;
    if (HasRemoteTarget())
        RemoteStep(kTakenBack);
    return kDone;
}

bool CPostingEngine::ReadEntry(int32_t series, const CPostingEntry*& entry)
{
    ReadKeptSeries();
    if (m_readSeries != series || m_readChain.empty()) {
        m_readSeries = series;
        m_readChain.clear();
        for (const auto& e : m_pending) {
            if (e->series == series || e->series >= m_undoLimit)
                m_readChain.push_back(e.get());
        }
        m_readNext = m_readChain.size();
    }
    if (m_readNext == 0) {
        m_readChain.clear();
        return false;
    }
    entry = m_readChain[--m_readNext];
    return true;
}

int CPostingEngine::ComptaFile(int slotIndex, std::string& name, Day& from, Day& to, int& blocked) const
{
    const bool exchange = slotIndex < 0;
    const int i = exchange ? -slotIndex - 1 : slotIndex;
    name.clear();
    if (i >= kSlotCount)
        return 0;
    const CTargetSlot& s = m_slots[size_t(i)];
    if (!s.Defined() || s.sharesWith >= 0)
        return 0;
    name = exchange ? s.exchangeName : (s.realFile.empty() ? s.path : s.realFile);
    from = s.from;
    to = s.to;
    blocked = s.blocked;
    return 1;
}

}  // namespace dalvo
