#pragma once
// Dialog 132 "Choix pour la grille": the grid steps (layout units, quarter
// millimetres) shown as whole units or as millimetres by quarters, and the
// magnetic grid.
#include <array>
#include <cstdint>
#include <string>

#include "platform/DialogState.h"

class CGrilleState : public platform::DialogState {
public:
    static constexpr int kTemplate = 132;
    static constexpr int kStepX = 260;
    static constexpr int kStepY = 261;
    static constexpr int kMillimetres = 901;
    static constexpr int kMagnetic = 902;

    CGrilleState(int32_t stepX, int32_t stepY, bool millimetres, bool magnetic);

    bool Millimetres() const { return m_millimetres; }
    bool Magnetic() const { return m_magnetic; }
    void SetMagnetic(bool on) { m_magnetic = on; }
    int32_t StepX() const { return m_steps[0]; }
    int32_t StepY() const { return m_steps[1]; }
    // A step as the edits show it in the current unit (11 units: "2.75" mm).
    std::string Text(int32_t step) const;
    // 901 clicked: the edits are read in the unit shown and the steps are
    // shown in the other.
    void SetMillimetres(bool on, const std::array<std::string, 2>& texts);
    // OK: the edits read in the unit shown.
    void Accept(const std::array<std::string, 2>& texts);

private:
    int32_t Read(const std::string& text) const;

    std::array<int32_t, 2> m_steps;
    bool m_millimetres;
    bool m_magnetic;
};
