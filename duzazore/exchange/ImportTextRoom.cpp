#include "duzazore/exchange/ImportTextRoom.h"

#include <string>
#include <unordered_set>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "platform/UiService.h"

bool RoomForImportedTexts(const CDuzazoreDoc& doc, const std::vector<std::string_view>& texts, int message)
{
    CStringPoolSaveScope held;
    doc.CollectStoredTexts(held);
    std::unordered_set<std::string_view> added;
    for (const std::string_view text : texts) {
        if (!held.Holds(text))
            added.insert(text);
    }
    if (held.TextCount() + added.size() <= CStringPool::kMaxStoredTexts)
        return true;
    platform::MessageBoxNumber(LangActiveTable(), message,
                               {std::to_string(added.size()), std::to_string(held.TextCount()),
                                std::to_string(CStringPool::kMaxStoredTexts)},
                               platform::Buttons::Ok, platform::Icon::Error);
    return false;
}
