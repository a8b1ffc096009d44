#include "duzazore/document/ImpotTableNames.h"

#include "duzazore/core/TextUtil.h"

std::string ExpandTableYear(const std::string& name)
{
    const size_t start = name.find_first_not_of(' ');
    const std::string text = start == std::string::npos ? std::string() : name.substr(start);
    // The dot must follow at least the two canton letters.
    if (text.size() < 5 || text[text.size() - 3] != '.')
        return text;
    const size_t dot = text.size() - 3;
    const std::string year = text.substr(dot + 1);
    return text.substr(0, 2) + (year[0] == '9' ? "19" : "20") + year + text.substr(2, dot - 2);
}

void NormalizeTableName(std::string& name)
{
    if (name.size() > 2 && name[2] != '-')
        name.erase(2, 4);
    const size_t plus = name.find('+', 1);
    if (plus != std::string::npos)
        name.erase(plus, 1);
    while (name.size() > 4 && name[4] == '0')
        name.erase(4, 1);
}

bool SameTableName(const std::string& a, const std::string& b)
{
    std::string na = a;
    std::string nb = b;
    NormalizeTableName(na);
    NormalizeTableName(nb);
    return na == nb;
}

std::string CantonOf(const std::string& name)
{
    return TrimBlanks(name.substr(0, 2));
}
