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
    int File(const std::string& payrollPath, int16_t kind, uint32_t* lastPosting) override;
    void SetBackUp(const std::string& backupFileSet) override;
    int Write(int32_t day, const std::string& debit, const std::string& credit, const std::string& piece,
              const std::string& label, const std::string& amount, const std::string& vat,
              const std::string& currency, const std::string& analytic, int multiple, uint32_t key1,
              uint16_t key2, const std::vector<int16_t>& codes) override;
    int Check(uint32_t& lastPosting, int32_t day) override;
    int UndoList(uint32_t& lastPosting) override;
    int UndoLast(uint32_t& lastPosting) override;

    // Makes every document of the program use the posting library.
    static void Install();

private:
    // The operation's posting object, made by Control or File: the control
    // reads the slots that the backups list next, File opens the files that
    // the lines and the undo go to.
    std::unique_ptr<CDalvo32> m_dalvo;
};
