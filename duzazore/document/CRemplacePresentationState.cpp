// The replace question of a presentation import and its compare listings.
#include "duzazore/document/CRemplacePresentationState.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/layout/CGraList.h"
#include "platform/Process.h"
#include "platform/SpecialFolders.h"
#include "platform/UiService.h"

namespace {

bool WriteListing(const CGraList& list, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    list.WriteTextDump(out);
    out.close();
    return !out.fail();
}

}  // namespace

CRemplacePresentationState::CRemplacePresentationState(const std::string& name, const CGraList& old,
                                                       const CGraList& imported)
    : m_name(name)
{
    const std::string base = platform::PrivateTempFolder();
    std::string pattern = base + "/compare-XXXXXX";
    if (!base.empty() && mkdtemp(pattern.data()) != nullptr) {
        m_folder = pattern;
        m_written = WriteListing(old, OldPath()) && WriteListing(imported, NewPath());
    }
    if (FindCompareProgram(m_program) != 1)
        m_program.clear();
}

CRemplacePresentationState::~CRemplacePresentationState()
{
    if (m_folder.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
}

std::string CRemplacePresentationState::Question() const
{
    std::string text = LangString(kTemplate * 100000u + kQuestion);
    const size_t at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, m_name);
    return text;
}

bool CRemplacePresentationState::Compare() const
{
    if (!CanCompare())
        return false;
    platform::ProcessRequest request;
    request.argv = {m_program, OldPath(), NewPath()};
    return platform::Ui().StartProcess(request) != nullptr;
}

int CRemplacePresentationState::Ask(const std::string& name, const CGraList& old, const CGraList& imported)
{
    CRemplacePresentationState state(name, old, imported);
    return platform::Ui().RunDialog(kTemplate, state) == platform::kYes ? platform::kYes : platform::kNo;
}
