#include "dalvo32/CPostingEngine.h"

#include <algorithm>

#include "dalvo32/CDalvoContext.h"

namespace dalvo {

namespace {

    constexpr int kNoPlan = 2011;
    constexpr int kNewTargetQuestion = 2010;

}  // namespace

CPostingEngine::CPostingEngine() = default;

int CPostingEngine::SlotOfDate(Day date) const
{
    for (int i = 0; i < kSlotCount; ++i) {
        if (m_slots[size_t(i)].Holds(date))
            return i;
    }
    return -1;
}

int CPostingEngine::SlotOfKey(int32_t key) const
{
    for (int i = 0; i < kSlotCount; ++i) {
        const CTargetSlot& slot = m_slots[size_t(i)];
        if (slot.Defined() && slot.key == key)
            return slot.sharesWith >= 0 ? slot.sharesWith : i;
    }
    return 0;
}

int CPostingEngine::AddSlotInFront(Day date)
{
    ReadKeptSeries();
    const bool anyDefined =
        std::any_of(m_slots.begin(), m_slots.end(), [](const CTargetSlot& s) { return s.Defined(); });
    int32_t key = 0;
    for (const CTargetSlot& s : m_slots) {
        if (s.Defined())
            key = std::max(key, s.key);
    }
    std::rotate(m_slots.rbegin(), m_slots.rbegin() + 1, m_slots.rend());
    CTargetSlot dropped = std::move(m_slots[0]);
    m_slots[0] = CTargetSlot();
    m_slots[0].key = key + 1;
    const int result = FindFile(0, date, anyDefined ? kNewTargetQuestion : 0, false, false);
    if (result == kCancelled) {
        m_slots[0] = std::move(dropped);
        std::rotate(m_slots.begin(), m_slots.begin() + 1, m_slots.end());
        return result;
    }
    if (result == kDone && !m_slots[0].acceptedMissing) {
        if (!LoadSlotPlan(0))
            CDalvoContext::Get().Message(kNoPlan, {}, platform::Buttons::Ok, platform::Icon::Warning);
        // The plan's period names the per-target file.
        m_slots[0].exchangeName = DefaultExchangeName(m_slots[0]);
    }
    // The file chosen is written with the series that uses it: a posting
    // that fails or is cancelled records nothing.
    return result;
}

void CPostingEngine::ResetPlans()
{
    for (int i = 0; i < kSlotCount; ++i) {
        if (m_slots[size_t(i)].Defined() && !m_slots[size_t(i)].blocked)
            LoadSlotPlan(i);
    }
}

bool CPostingEngine::NextPlanNode(int section, int ask, const CPlanNode*& node)
{
    const auto usable = [](const CTargetSlot& s) { return s.Defined() && !s.blocked; };
    if (m_planSlot < 0) {
        const auto first = std::find_if(m_slots.begin(), m_slots.end(), usable);
        if (first == m_slots.end()) {
            if (ask < 0 || AddSlotInFront(Today()) != kDone)
                return false;
            m_planSlot = 0;
        } else {
            m_planSlot = int(first - m_slots.begin());
        }
        m_planNode = 0;
    } else {
        ++m_planNode;
    }
    while (m_planSlot < kSlotCount) {
        const CTargetSlot& slot = m_slots[size_t(m_planSlot)];
        const std::vector<CPlanNode>& nodes = slot.plan.Nodes();
        if (usable(slot)) {
            for (; m_planNode < nodes.size(); ++m_planNode) {
                if (nodes[m_planNode].section == section && nodes[m_planNode].Usable()) {
                    node = &nodes[m_planNode];
                    return true;
                }
            }
        }
        ++m_planSlot;
        m_planNode = 0;
    }
    m_planSlot = -1;
    return false;
}

void CPostingEngine::Sort()
{
    m_sorted.clear();
    for (const auto& e : m_pending)
        m_sorted.push_back(e.get());
    std::stable_sort(m_sorted.begin(), m_sorted.end(),
                     [this](const CPostingEntry* a, const CPostingEntry* b) {
                         if (a->series != b->series)
                             return a->series < b->series;
                         return m_grouping.Before(*a, *b);
                     });
}

}  // namespace dalvo
