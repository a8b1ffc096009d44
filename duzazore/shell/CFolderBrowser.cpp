#include "duzazore/shell/CFolderBrowser.h"

#include "platform/UiService.h"

namespace {

std::string& SharedPreselection()
{
    static std::string folder;
    return folder;
}

}  // namespace

CFolderBrowser::CFolderBrowser(const std::string& folder, const std::string& title)
    : m_folder(folder)
    , m_title(title)
{
    SharedPreselection() = folder;
}

int CFolderBrowser::DoModal()
{
    platform::FileChoiceRequest request;
    request.folder = true;
    request.title = m_title;
    request.initialFolder = SharedPreselection();
    const auto chosen = platform::ChooseFile(request);
    if (!chosen)
        return platform::kCancel;
    m_folder = *chosen;
    SharedPreselection() = *chosen;
    return platform::kOk;
}
