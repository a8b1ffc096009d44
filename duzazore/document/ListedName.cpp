#include "duzazore/document/ListedName.h"

#include <algorithm>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/TextUtil.h"
#include "platform/UiService.h"

bool IsListedName(const std::vector<std::string>& listed, const std::string& name)
{
    const std::string folded = UpperCopy(name);
    return std::any_of(listed.begin(), listed.end(),
                       [&folded](const std::string& entry) { return UpperCopy(entry) == folded; });
}

bool RefuseListedName(const std::vector<std::string>& listed, const std::string& name, int message)
{
    if (!IsListedName(listed, name))
        return false;
    platform::MessageBoxNumber(LangActiveTable(), message, {name}, platform::Buttons::Ok,
                               platform::Icon::Warning);
    return true;
}
