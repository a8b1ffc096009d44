#include "duzazore/entry/CFiltreRubriquesState.h"

namespace {

constexpr uint32_t kSortByName = 0x10000000;
constexpr uint32_t kSortByNumber = 0x08000000;

std::string Wrapped(const std::string& pattern)
{
    if (pattern.empty() || pattern.find_first_of("?*") != std::string::npos)
        return pattern;
    return '*' + pattern + '*';
}

}  // namespace

const CFiltreRubriquesState::Box CFiltreRubriquesState::kBoxes[10] = {
    {901, 0x1},   {902, 0x2},   {903, 0x4},   {904, 0x8},   {910, 0x10},
    {905, 0x100}, {906, 0x200}, {907, 0x400}, {909, 0x800}, {908, 0x1000},
};

CFiltreRubriquesState::CFiltreRubriquesState(uint32_t word, const std::string& include,
                                             const std::string& exclude)
    : m_word(word)
    , m_include(include)
    , m_exclude(exclude)
{
}

int CFiltreRubriquesState::SortRadio() const
{
    if ((m_word & kSortByNumber) != 0)
        return kByNumber;
    return (m_word & kSortByName) != 0 ? kByName : kUnsorted;
}

bool CFiltreRubriquesState::IsChecked(int box) const
{
    for (const Box& b : kBoxes) {
        if (b.id == box)
            return (m_word & b.bit) != 0;
    }
    return false;
}

void CFiltreRubriquesState::Close(const std::string& include, const std::string& exclude,
                                  uint32_t checkedBits, int sortRadio)
{
    uint32_t word = 0;
    for (const Box& b : kBoxes)
        word |= checkedBits & b.bit;
    if (sortRadio == kByName)
        word |= kSortByName;
    else if (sortRadio == kByNumber)
        word |= kSortByNumber;
    m_word = word;
    m_include = Wrapped(include);
    m_exclude = Wrapped(exclude);
}
