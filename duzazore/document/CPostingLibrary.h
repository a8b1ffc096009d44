#pragma once
// The posting library as a payroll document uses it: one facade per
// operation, which reads the accounting link of a payroll file, tells the
// backups the exchange files of its target slots, posts the salaries of a
// period and takes postings back. The library is a separate product; until
// it is loaded the absent facade answers that no link can be read and that
// nothing can be posted. Texts are Windows-1252, days day numbers; the
// results are the library's status codes (0 done, 1 file failure, 7
// cancelled or errors shown, 8 nothing new, -1 number mismatch).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPostingLibrary {
public:
    // The payroll program's exchange file, and the same handled quietly (a
    // missing target file is accepted).
    static constexpr int16_t kPayroll = 2;
    static constexpr int16_t kPayrollQuiet = 18;

    virtual ~CPostingLibrary() = default;
    // Reads the link of the payroll file without creating its exchange file;
    // 0 when it could be read. With lastPosting, an exchange file whose last
    // posting differs adopts it and is rewritten.
    virtual int Control(const std::string& payrollPath, int16_t kind, uint32_t* lastPosting) = 0;
    // For a slot below 0, target slot -slot - 1: 1 with the slot's exchange
    // file and its flag when the slot is defined, else 0.
    virtual int GetComptaFile(int slot, std::string& name, int& flag) = 0;

    // Opens the exchange files of the payroll file for posting or undoing;
    // lastPosting receives the file's last series.
    virtual int File(const std::string& payrollPath, int16_t kind, uint32_t* lastPosting) = 0;
    // The backup file set of the document, named in the exchange files.
    virtual void SetBackUp(const std::string& backupFileSet) = 0;
    // One posting line; codes are its period codes.
    virtual int Write(int32_t day, const std::string& debit, const std::string& credit,
                      const std::string& piece, const std::string& label, const std::string& amount,
                      const std::string& vat, const std::string& currency, const std::string& analytic,
                      int multiple, uint32_t key1, uint16_t key2, const std::vector<int16_t>& codes) = 0;
    // Closes the lines written into a new series after the user confirmed
    // them: 0 with lastPosting set to that series.
    virtual int Check(uint32_t& lastPosting, int32_t day) = 0;
    // Asks which series to take back (7: cancelled), then takes them back,
    // leaving lastPosting at the last series kept.
    virtual int UndoList(uint32_t& lastPosting) = 0;
    virtual int UndoLast(uint32_t& lastPosting) = 0;

    // The facade of a library that is not loaded.
    static std::unique_ptr<CPostingLibrary> OpenAbsent();
};
