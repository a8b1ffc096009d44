#include "duzazore/shell/UiTextHelpers.h"

#include <algorithm>

bool IsZeroText(const std::string& text)
{
    return text.find_first_not_of(" *+.0") == std::string::npos;
}

void RemoveChars(std::string& text, const std::string& set)
{
    std::erase_if(text, [&](char c) { return set.find(c) != std::string::npos; });
}

int FieldKindToImage(int valueType)
{
    switch (valueType) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 5:
        return 4;
    case 6:
        return 5;
    case 7:
        return 6;
    case 8:
        return 7;
    case 11:
        return 9;
    default:
        return 0;
    }
}
