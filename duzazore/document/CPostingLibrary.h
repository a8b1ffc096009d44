#pragma once
// The posting library as a payroll document uses it: one facade per call,
// which reads the accounting link of a payroll file and tells the backups
// the exchange files of its target slots. The library is a separate
// product; until it is loaded the absent facade answers that no link can be
// read.
#include <cstdint>
#include <memory>
#include <string>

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

    // The facade of a library that is not loaded.
    static std::unique_ptr<CPostingLibrary> OpenAbsent();
};
