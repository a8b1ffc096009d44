#pragma once
// The bridge's registry values. An ordinary user cannot write the
// machine-wide store, so the values the bridge writes go to the user's store
// under the same key and are read there first; the values of the outside
// product's installation are read machine-wide only. Values are UTF-8 texts
// and are always named apart from their text, so any character may stand in
// a folder or a contract text.
#include <string>

namespace zav {

constexpr const char* kContractsDir = "ContractsDir";
constexpr const char* kWorkingDir = "WorkingDir";
constexpr const char* kDontAsk = "DontAsk";
constexpr const char* kAutoBvr = "AutoBVR";
constexpr const char* kInstallDir = "InstallDir";
constexpr const char* kLocalUse = "LocalUse";

// Read per-user, then machine-wide; empty when set nowhere.
std::string ReadSetting(const char* name);
// Written per-user; true when written.
bool WriteSetting(const char* name, const std::string& text);
// Read machine-wide only.
std::string ReadMachineSetting(const char* name);

// The date of a contract's last BVR reception ("%04d/%02d/%02d"), kept per
// user under the contract's text.
std::string ReadReceptionDate(const std::string& contract);
bool WriteReceptionDate(const std::string& contract, const std::string& date);

}  // namespace zav
