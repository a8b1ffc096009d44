#include "duzazore/shell/AskTextFileName.h"

#include "duzazore/core/CLangState.h"
#include "platform/UiService.h"

namespace {

constexpr unsigned kTextFilters = 42049;
constexpr const char* kTextExtension = ".txt";

}  // namespace

int AskTextFileName(std::string& path)
{
    platform::FileChoiceRequest request;
    request.save = true;
    request.overwritePrompt = true;
    std::string name = path.empty() ? std::string(kTextExtension) : path;
    const size_t cut = name.find_last_of("/\\");
    if (cut != std::string::npos) {
        request.initialFolder = name.substr(0, cut);
        name.erase(0, cut + 1);
    }
    request.initialFile = name;
    request.filter = LangString(kTextFilters);
    request.defaultExtension = "txt";
    const size_t dot = name.rfind('.');
    const bool otherExtension = dot != std::string::npos && dot > 0 &&
                                (name.size() < 4 || name.compare(name.size() - 4, 4, kTextExtension) != 0);
    if (otherExtension) {
        const size_t all = request.filter.find(".txt|");
        if (all != std::string::npos)
            request.filter.erase(0, all + 5);
        request.defaultExtension.clear();
    }
    const auto chosen = platform::ChooseFile(request);
    if (!chosen)
        return platform::kCancel;
    path = *chosen;
    return platform::kOk;
}
