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

int CDalvoPostingLibrary::File(const std::string& payrollPath, int16_t kind, uint32_t* lastPosting)
{
    m_dalvo = std::make_unique<CDalvo32>();
    return m_dalvo->File(payrollPath, kind, lastPosting);
}

void CDalvoPostingLibrary::SetBackUp(const std::string& backupFileSet)
{
    if (m_dalvo)
        m_dalvo->SetBackUp(backupFileSet);
}

int CDalvoPostingLibrary::Write(int32_t day, const std::string& debit, const std::string& credit,
                                const std::string& piece, const std::string& label, const std::string& amount,
                                const std::string& vat, const std::string& currency,
                                const std::string& analytic, int multiple, uint32_t key1, uint16_t key2,
                                const std::vector<int16_t>& codes)
{
    if (!m_dalvo)
        return 1;
    return m_dalvo->Write(uint32_t(day), debit, credit, piece, label, amount, vat, currency, analytic,
                          multiple, key1, key2, codes.data(), int(codes.size()));
}

int CDalvoPostingLibrary::Check(uint32_t& lastPosting, int32_t day)
{
    return m_dalvo ? m_dalvo->Check(lastPosting, uint32_t(day)) : 1;
}

int CDalvoPostingLibrary::UndoList(uint32_t& lastPosting)
{
    return m_dalvo ? m_dalvo->UndoList(lastPosting) : 7;
}

int CDalvoPostingLibrary::UndoLast(uint32_t& lastPosting)
{
    return m_dalvo ? m_dalvo->UndoLast(lastPosting) : 1;
}

void CDalvoPostingLibrary::Install()
{
    CDocumentContext::Get().postingLibrary = [] { return std::make_unique<CDalvoPostingLibrary>(); };
}
