#include "duzazore/app/CNewYearState.h"

#include <filesystem>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/shell/CDocManagerEx.h"
#include "platform/UiService.h"

bool CNewYearState::CanCreate() const
{
    std::string name = m_path.substr(FindFileNamePart(m_path));
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name.find_first_not_of(" \t") != std::string::npos;
}

bool CNewYearState::Browse()
{
    const std::string folder = m_path.substr(0, FindFileNamePart(m_path));
    std::error_code ec;
    if (!folder.empty())
        std::filesystem::current_path(folder, ec);
    platform::FileChoiceRequest request;
    request.save = true;
    request.filter = PromptFilter(LangString(CDocManagerEx::kSaveFilters));
    // The document gives the file its own extension in any case.
    request.defaultExtension = "sal";
    request.initialFolder = folder;
    request.initialFile = m_path;
    request.overwritePrompt = true;
    const auto chosen = platform::ChooseFile(request);
    if (!chosen)
        return false;
    m_path = *chosen;
    return true;
}
