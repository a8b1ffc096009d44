#pragma once
// One row of an own list: ten texts, its kind (0 an ordinary row; below 0 a
// heading over the full width, -2 drawn in red), the picture state of the
// first column, the owner's value for the row and a bold flag.
#include <array>
#include <string>

class CMyListObject {
public:
    static constexpr int kTexts = 10;

    std::array<std::string, kTexts> m_texts;
    int m_kind = 0;
    int m_state = 0;
    int m_value = -1;
    bool m_bold = false;
};
