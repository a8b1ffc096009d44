#pragma once
// What the posting library tells the backups of a payroll file's accounting
// link: the exchange files of its target slots.
#include <string>

class CPostingFiles {
public:
    virtual ~CPostingFiles() = default;
    // Reads the link of the payroll file without creating or rewriting its
    // exchange file; 0 when it could be read.
    virtual int Control(const std::string& payrollPath) = 0;
    // For a slot below 0, target slot -slot - 1: 1 with the slot's exchange
    // file and its flag when the slot is defined, else 0.
    virtual int GetComptaFile(int slot, std::string& name, int& flag) = 0;
};
