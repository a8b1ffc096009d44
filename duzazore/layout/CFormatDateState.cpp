// The date format of a presentation's field.
#include "duzazore/layout/CFormatDateState.h"

#include "duzazore/core/CLangState.h"
#include "duzazore/core/DisplayText.h"

CFormatDateState::CFormatDateState(const CDateAspect& aspect)
    : m_aspect(aspect)
{
}

std::string CFormatDateState::SeparatorText(int i) const
{
    // Index 0 is the first separator and any other value the second; a code of 0 means no
    // separator.
    const int32_t c = i == 0 ? m_aspect.separator1 : m_aspect.separator2;
    return c != 0 ? std::string(1, char(c)) : std::string();
}

std::array<std::string, 2> CFormatDateState::Change(const std::array<int, 3>& parts,
                                                    std::array<std::string, 2> separators)
{
    m_aspect.part1 = parts[0];
    m_aspect.part2 = parts[1];
    m_aspect.part3 = parts[2];
    for (std::string& text : separators) {
        // Keeps the last character, so typing "/" after "." gives "./" and then "/", replacing the
        // old separator without deleting it first.
        if (text.size() > 1)
            text.erase(0, text.size() - 1);
    }
    // The cast to uint8_t keeps characters above 127 from being stored as negative codes.
    m_aspect.separator1 = separators[0].empty() ? 0 : uint8_t(separators[0][0]);
    m_aspect.separator2 = separators[1].empty() ? 0 : uint8_t(separators[1][0]);
    return separators;
}

std::string CFormatDateState::Example() const
{
    return FormatDateByAspect(kExampleDay, m_aspect, LangGetCurrent());
}
