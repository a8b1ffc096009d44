#include "duzazore/core/IdentList.h"

std::vector<std::string> SplitIdents(const std::string& text)
{
    std::vector<std::string> idents;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('|', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            idents.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return idents;
}

bool ListHas(const std::string& list, const std::string& ident)
{
    return list.find('|' + ident + '|') != std::string::npos;
}

void ListAdd(std::string& list, const std::string& ident)
{
    if (ListHas(list, ident))
        return;
    if (list.empty())
        list = "|";
    list += ident + '|';
}

void ListRemove(std::string& list, const std::string& ident)
{
    const size_t at = list.find('|' + ident + '|');
    if (at == std::string::npos)
        return;
    list.replace(at, ident.size() + 2, "|");
    if (list == "|")
        list.clear();
}
