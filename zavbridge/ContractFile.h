#pragma once
// The outside product's contract file "TrelContract.dat" (read only) and the
// contract texts made of it: "[<section>]" followed, for each of the keys
// NAME, CONTRACT, DTA_OUT, EZG_OUT and ESR_IN found in the contract's
// section, by a newline, the key, "=" and the value, in file order.
#include <string>
#include <vector>

namespace zav {

struct ZavChanel;

// The contract texts of a contract file's bytes. Lines are read up to 2000
// characters (the rest of a longer line is lost); contract positions above
// 999 are ignored.
std::vector<std::string> ParseContractFile(const std::string& bytes);

// Reads "TrelContract.dat" of the channel's contracts folder into its
// contracts; none when the file cannot be read.
void ReadContractFile(ZavChanel& channel);

// The decimal number at the start of the contract's section name (after
// leading blanks), 0 when there is none; it never overflows.
int ContractNumber(const std::string& contract);
// The value of a key line of the contract text, up to the end of its line;
// empty when absent.
std::string ContractValue(const std::string& contract, const std::string& key);
// True when the key's value is "1".
bool ContractAllows(const std::string& contract, const std::string& key);
// The contract's own number at the institution: the CONTRACT value up to
// its first blank, tab or line end.
std::string ContractText(const std::string& contract);

}  // namespace zav
