/*
 * Keeps an editable copy of a rectangle's borders, radius, colours and flags, and builds a new
 * aspect from it on request. Border codes become combo items on entry and codes again in Result,
 * so the sides are held as items throughout. The tie flag, the four items and the radius depend on
 * each other: the setters keep a non-zero radius and untied sides from coexisting.
 */
#include "duzazore/layout/CAspectRectangleState.h"

#include <algorithm>
#include <charconv>

#include "platform/UiService.h"

namespace {

// The code each item writes: "aucun", "mince", "fin", "moyen", "gras",
// "épais", "extra".
constexpr int32_t kCodes[CAspectRectangleState::kBorderItemCount] = {-1, 0, 1, 2, 4, 6, 8};

}  // namespace

CAspectRectangleState::CAspectRectangleState(const CRectAspect& aspect)
    : m_items{ItemOfCode(aspect.left), ItemOfCode(aspect.right), ItemOfCode(aspect.top),
              ItemOfCode(aspect.bottom)}
    , m_allSame(aspect.left == aspect.right && aspect.left == aspect.top && aspect.left == aspect.bottom)
    , m_radius(aspect.radius)
    , m_flags(aspect.flags)
    , m_colors{aspect.borderColor, aspect.backgroundColor, aspect.contentColor}
{
}

// Codes without an item of their own share a neighbour's: 3 and 5 both show item 4, which
// CodeOfItem writes back as 4, so such a code changes even when the user touches nothing.
int CAspectRectangleState::ItemOfCode(int32_t code)
{
    if (code < 0)
        return 0;
    if (code <= 2)
        return int(code) + 1;
    if (code <= 5)
        return 4;
    return code <= 7 ? 5 : 6;
}

int32_t CAspectRectangleState::CodeOfItem(int item)
{
    return kCodes[std::clamp(item, 0, kBorderItemCount - 1)];
}

void CAspectRectangleState::SetAllSame(bool on)
{
    // Tying leaves the radius alone, which SetRadiusText relies on when it stores the radius first
    // and ties afterwards.
    m_allSame = on;
    if (on)
        std::fill(m_items.begin() + 1, m_items.end(), m_items[kLeft]);
    else
        m_radius = 0;
}

void CAspectRectangleState::SetItem(Side side, int item)
{
    if (m_allSame)
        m_items.fill(item);
    else
        m_items[side] = item;
}

void CAspectRectangleState::SetRadiusText(const std::string& text)
{
    // A whole number as the edit holds it: leading blanks, a sign, digits;
    // anything else reads as 0.
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end && *at == ' ')
        ++at;
    int32_t radius = 0;
    // std::from_chars takes a minus sign but no plus, so the plus is skipped by hand.
    if (at < end && *at == '+')
        ++at;
    // An empty, non-numeric or out-of-range text gives 0.
    if (std::from_chars(at, end, radius).ec != std::errc())
        radius = 0;
    m_radius = radius;
    // A radius of 0 leaves the tie as it is.
    if (radius != 0)
        SetAllSame(true);
}

void CAspectRectangleState::SetFlag(uint32_t flag, bool on)
{
    m_flags = on ? m_flags | flag : m_flags & ~flag;
}

bool CAspectRectangleState::ChooseColor(Color which)
{
    const auto chosen = platform::Ui().ChooseColor(m_colors[which]);
    if (chosen)
        m_colors[which] = *chosen;
    return chosen.has_value();
}

CRectAspect CAspectRectangleState::Result() const
{
    CRectAspect aspect;
    aspect.left = CodeOfItem(m_items[kLeft]);
    aspect.right = CodeOfItem(m_items[kRight]);
    aspect.top = CodeOfItem(m_items[kTop]);
    aspect.bottom = CodeOfItem(m_items[kBottom]);
    aspect.radius = m_radius;
    aspect.borderColor = m_colors[kBorderColor];
    aspect.backgroundColor = m_colors[kBackgroundColor];
    aspect.contentColor = m_colors[kContentColor];
    aspect.flags = m_flags;
    return aspect;
}
