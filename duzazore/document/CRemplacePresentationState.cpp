// The replace question of a presentation import and its compare listings.
#include "duzazore/document/CRemplacePresentationState.h"

#include <sstream>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/layout/CGraList.h"
#include "platform/UiService.h"

namespace {

std::string Listing(const CGraList& list)
{
    std::ostringstream out;
    list.WriteTextDump(out);
    return out.str();
}

}  // namespace

CRemplacePresentationState::CRemplacePresentationState(const std::string& name, const CGraList& old,
                                                       const CGraList& imported)
    : m_name(name)
    , m_versions(Listing(old), Listing(imported))
{
    if (FindCompareProgram(m_program) != 1)
        m_program.clear();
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
    return CanCompare() && m_versions.Start(m_program);
}

int CRemplacePresentationState::Ask(const std::string& name, const CGraList& old, const CGraList& imported)
{
    CRemplacePresentationState state(name, old, imported);
    return platform::Ui().RunDialog(kTemplate, state) == platform::kYes ? platform::kYes : platform::kNo;
}
