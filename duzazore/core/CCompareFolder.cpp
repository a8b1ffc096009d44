#include "duzazore/core/CCompareFolder.h"

#include <cstdlib>
#include <filesystem>

#include "platform/Cp1252.h"
#include "platform/FileWrite.h"
#include "platform/Process.h"
#include "platform/SpecialFolders.h"
#include "platform/UiService.h"

CCompareFolder::CCompareFolder(const std::string& before, const std::string& after)
{
    const std::string base = platform::PrivateTempFolder();
    std::string pattern = base + "/compare-XXXXXX";
    if (base.empty() || mkdtemp(pattern.data()) == nullptr)
        return;
    m_folder = pattern;
    m_written = platform::ReplaceFileText(OldPath(), before) && platform::ReplaceFileText(NewPath(), after);
}

CCompareFolder::~CCompareFolder()
{
    if (m_folder.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
}

std::string CCompareFolder::OldPath() const
{
    return m_folder + "/" + platform::Cp1252ToUtf8(kOldName);
}

std::string CCompareFolder::NewPath() const
{
    return m_folder + "/" + platform::Cp1252ToUtf8(kNewName);
}

bool CCompareFolder::Start(const std::string& program) const
{
    if (!m_written || program.empty())
        return false;
    platform::ProcessRequest request;
    request.argv = {program, OldPath(), NewPath()};
    return platform::Ui().StartProcess(request) != nullptr;
}
