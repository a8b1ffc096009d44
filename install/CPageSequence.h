#pragma once
// The order of the installer's wizard pages: 20 slotTexts, each a page kind,
// kSkipped for a page passed over, or kEnd.
#include <array>

class CPageSequence {
public:
    enum Kind : int {
        kEnd = -1,
        kSkipped = -2,
        kPreviousInstall = 0,
        kPersonalize = 2,
        kFolder = 3,
        kDocuments = 4,
        kAgreement = 5,
    };
    static constexpr int kSlots = 20;

    CPageSequence();

    void SetSlot(int i, int kind);
    // The kind of the current slot; a skipped slot first moves the position to
    // the first slot that is not skipped.
    int Current();
    // True when the position is the first slot that is not skipped.
    bool AtFirst() const;
    // Moves forward past skipped slotTexts; false at the end slot or when the new
    // slot is the end.
    bool Next();
    // Moves back past skipped slotTexts, not below slot 0; false at slot 0, true
    // when slot 0 is reached.
    bool Back();
    bool AtEnd() const { return m_slots[m_position] == kEnd; }
    int Position() const { return m_position; }

private:
    std::array<int, kSlots> m_slots;
    int m_position = 0;
};
