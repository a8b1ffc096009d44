#pragma once
// Dialog 152 "Aspect du rectangle": the borders of the four sides, the
// corner radius, the three colours and two flags of a presentation object.
// Rounded corners need equal borders: a radius ties the four sides, and
// untying them squares the corners.
#include <array>
#include <cstdint>
#include <string>

#include "duzazore/layout/CRectAspect.h"
#include "platform/DialogState.h"

class CAspectRectangleState : public platform::DialogState {
public:
    static constexpr int kTemplate = 152;
    static constexpr int kAllSame = 901;
    static constexpr int kNoBackground = 902;
    static constexpr int kNotPrinted = 903;
    // Combos 350 to 353: left, right, top, bottom; their items are texts
    // kTemplate x 100000 + kBorderItems + item.
    static constexpr int kFirstBorder = 350;
    static constexpr int kBorderItems = 3500;
    static constexpr int kBorderItemCount = 7;
    static constexpr int kRadius = 260;
    // The buttons "&Bords...", "&Fond...", "&Contenu..." and their samples.
    static constexpr int kFirstColorButton = 1001;
    static constexpr int kFirstColorSample = 1011;
    static constexpr int kExample = 1060;
    enum Side { kLeft, kRight, kTop, kBottom };
    enum Color { kBorderColor, kBackgroundColor, kContentColor };

    explicit CAspectRectangleState(const CRectAspect& aspect);

    // The combo item showing a border code, and the code an item writes.
    static int ItemOfCode(int32_t code);
    static int32_t CodeOfItem(int item);

    int Item(Side side) const { return m_items[side]; }
    bool AllSame() const { return m_allSame; }
    int32_t Radius() const { return m_radius; }
    std::string RadiusText() const { return std::to_string(m_radius); }
    bool Flag(uint32_t flag) const { return (m_flags & flag) != 0; }
    uint32_t ColorOf(Color which) const { return m_colors[which]; }

    // 901: ticked, the other sides take the left one's item; unticked, the
    // corners become square.
    void SetAllSame(bool on);
    // A border combo: with 901 ticked, every side takes the item.
    void SetItem(Side side, int item);
    // The radius edit, read as a whole number: a radius ties the sides.
    void SetRadiusText(const std::string& text);
    void SetFlag(uint32_t flag, bool on);
    // "&Bords...", "&Fond...", "&Contenu...": the colour chooser on the
    // colour; false when cancelled.
    bool ChooseColor(Color which);

    // The aspect the controls show (what OK hands back).
    CRectAspect Result() const;

private:
    std::array<int, 4> m_items{};
    bool m_allSame = false;
    int32_t m_radius = 0;
    uint32_t m_flags = 0;
    std::array<uint32_t, 3> m_colors{};
};
