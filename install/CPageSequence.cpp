#include "install/CPageSequence.h"

#include <cstddef>

CPageSequence::CPageSequence()
{
    m_slots.fill(kEnd);
}

void CPageSequence::SetSlot(int i, int kind)
{
    if (i >= 0 && i < kSlots)
        m_slots[static_cast<size_t>(i)] = kind;
}

int CPageSequence::Current()
{
    if (m_slots[static_cast<size_t>(m_position)] == kSkipped) {
        m_position = 0;
        while (m_position + 1 < kSlots && m_slots[static_cast<size_t>(m_position)] == kSkipped)
            ++m_position;
    }
    return m_slots[static_cast<size_t>(m_position)];
}

bool CPageSequence::AtFirst() const
{
    int leading = 0;
    while (leading < kSlots && m_slots[static_cast<size_t>(leading)] == kSkipped)
        ++leading;
    return m_position == leading;
}

bool CPageSequence::Next()
{
    if (AtEnd() || m_position + 1 == kSlots)
        return false;
    do {
        ++m_position;
    } while (m_position + 1 < kSlots && m_slots[static_cast<size_t>(m_position)] == kSkipped);
    return !AtEnd();
}

bool CPageSequence::Back()
{
    if (m_position == 0)
        return false;
    do {
        --m_position;
    } while (m_position > 0 && m_slots[static_cast<size_t>(m_position)] == kSkipped);
    return m_position == 0;
}
