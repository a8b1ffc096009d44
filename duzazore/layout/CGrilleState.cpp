// The grid of the designer.
#include "duzazore/layout/CGrilleState.h"

#include "duzazore/core/Formatting.h"

CGrilleState::CGrilleState(int32_t stepX, int32_t stepY, bool millimetres, bool magnetic)
    : m_steps{stepX, stepY}
    , m_millimetres(millimetres)
    , m_magnetic(magnetic)
{
}

std::string CGrilleState::Text(int32_t step) const
{
    std::string text;
    if (m_millimetres)
        FormatQuarters(text, step);
    else
        AppendInt(text, step, 0);
    return text;
}

// The counterpart of Text: both depend on m_millimetres, so an edit must be read before the unit
// changes.
int32_t CGrilleState::Read(const std::string& text) const
{
    return m_millimetres ? ParseQuarters(text.c_str()) : StringToInt(text.c_str());
}

void CGrilleState::SetMillimetres(bool on, const std::array<std::string, 2>& texts)
{
    // Must come before the switch: "2.75" in millimetres is read as 11 units, and Text then shows
    // 11.
    Accept(texts);
    m_millimetres = on;
}

void CGrilleState::Accept(const std::array<std::string, 2>& texts)
{
    for (size_t i = 0; i < texts.size(); ++i)
        m_steps[i] = Read(texts[i]);
}
