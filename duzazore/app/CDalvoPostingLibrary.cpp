#include "duzazore/app/CDalvoPostingLibrary.h"

#include "dalvo32/CDalvo32.h"
#include "duzazore/document/CDocumentContext.h"

CDalvoPostingLibrary::CDalvoPostingLibrary() = default;

CDalvoPostingLibrary::~CDalvoPostingLibrary() = default;

int CDalvoPostingLibrary::Control(const std::string& payrollPath, int16_t kind, uint32_t* lastPosting)
{
    m_dalvo = std::make_unique<CDalvo32>();
    return m_dalvo->Control(payrollPath, kind, lastPosting);
}

int CDalvoPostingLibrary::GetComptaFile(int slot, std::string& name, int& flag)
{
    if (!m_dalvo)
        return 0;
    uint32_t from = 0, to = 0;
    return m_dalvo->GetComptaFile(slot, name, from, to, flag);
}

void CDalvoPostingLibrary::Install()
{
    CDocumentContext::Get().postingLibrary = [] { return std::make_unique<CDalvoPostingLibrary>(); };
}
