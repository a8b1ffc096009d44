/*
 * Builds the category table from the language strings on every call, so that the code list and the
 * check both follow the language shown. The strings must be numbered without a gap, as the first
 * empty one ends the table.
 */
#include "duzazore/document/AvsPersonnelCategories.h"

#include "duzazore/core/CLangState.h"
#include "duzazore/core/TextUtil.h"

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
        // "PA : Personnel" splits into "PA " and "Personnel"; the blank stays in the code, so
        // users of it trim. Without a separator the whole text is the code.
        const size_t colon = text.find(": ");
        categories.push_back(
            {text.substr(0, colon), colon == std::string::npos ? std::string() : text.substr(colon + 2)});
    }
    return categories;
}

std::string AvsPersonnelCodeList()
{
    std::string codes;
    for (const AvsPersonnelCategory& category : AvsPersonnelCategories())
        codes += (codes.empty() ? "" : ", ") + TrimBlanks(category.code);
    return codes;
}

bool IsAvsPersonnelCode(const std::string& text)
{
    const std::string typed = TrimBlanks(text);
    for (const AvsPersonnelCategory& category : AvsPersonnelCategories()) {
        if (TrimBlanks(category.code) == typed)
            return true;
    }
    return false;
}
