#include "duzazore/document/AvsPersonnelCategories.h"

#include "duzazore/core/CLangState.h"

namespace {

constexpr unsigned kStrFirstCategory = 851;

}  // namespace

std::vector<AvsPersonnelCategory> AvsPersonnelCategories()
{
    std::vector<AvsPersonnelCategory> categories;
    for (unsigned id = kStrFirstCategory;; ++id) {
        const std::string text = LangString(id);
        if (text.empty())
            break;
        const size_t colon = text.find(": ");
        categories.push_back(
            {text.substr(0, colon), colon == std::string::npos ? std::string() : text.substr(colon + 2)});
    }
    return categories;
}

std::string TrimmedAvsCode(const std::string& code)
{
    const size_t first = code.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return code.substr(first, code.find_last_not_of(' ') - first + 1);
}

std::string AvsPersonnelCodeList()
{
    std::string codes;
    for (const AvsPersonnelCategory& category : AvsPersonnelCategories())
        codes += (codes.empty() ? "" : ", ") + TrimmedAvsCode(category.code);
    return codes;
}

bool IsAvsPersonnelCode(const std::string& text)
{
    const std::string typed = TrimmedAvsCode(text);
    for (const AvsPersonnelCategory& category : AvsPersonnelCategories()) {
        if (TrimmedAvsCode(category.code) == typed)
            return true;
    }
    return false;
}
