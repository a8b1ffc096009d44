#pragma once
// The posting library as the payroll documents use it: each call goes to a
// posting object of its own, created for that call.
#include "duzazore/document/CPostingLibrary.h"

class CDalvo32;

class CDalvoPostingLibrary : public CPostingLibrary {
public:
    CDalvoPostingLibrary();
    ~CDalvoPostingLibrary() override;

    int Control(const std::string& payrollPath, int16_t kind, uint32_t* lastPosting) override;
    int GetComptaFile(int slot, std::string& name, int& flag) override;

    // Makes every document of the program use the posting library.
    static void Install();

private:
    // The operation's posting object: the control reads the slots that the
    // backups list next.
    std::unique_ptr<CDalvo32> m_dalvo;
};
