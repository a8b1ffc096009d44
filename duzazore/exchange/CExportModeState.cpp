#include "duzazore/exchange/CExportModeState.h"

#include <cstring>

const std::vector<std::string>& CExportModeState::SeparatorLabels()
{
    static const std::vector<std::string> labels = {"Tab", " ;", " ,", "\\"};
    return labels;
}

int CExportModeState::SeparatorIndex(char separator)
{
    const char* at = separator != '\0' ? std::strchr(kSeparators, separator) : nullptr;
    return at != nullptr ? int(at - kSeparators) : 0;
}

char CExportModeState::SeparatorOf(int index)
{
    return index >= 0 && index < 4 ? kSeparators[index] : '\t';
}
