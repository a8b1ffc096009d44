#pragma once
// The start-up rules of the program that depend on nothing but their inputs.
#include <functional>
#include <string>

namespace startup {

// The year a new payroll file is made for: from October on, the next one.
int DefaultYear(int year, int month);

// The file to open for a name: when it does not exist but the same name
// with ".sal6" replaced by ".sal" does, that older file.
std::string ResolveOpenPath(const std::string& path, const std::function<bool(const std::string&)>& exists);

// The working folder, always ending in '/': the profile's value, else the
// installation's, else the program folder.
std::string WorkingDir(const std::string& profileValue, const std::string& setupValue,
                       const std::string& programFolder);

// The temporary copy recorded in the profile may be deleted only when it
// lies inside the private temporary folder; any other path is dropped.
bool MayDeleteTemporaryCopy(const std::string& path, const std::string& privateTempFolder);

// The program started under its second name, "salaires-vk", runs in the
// suite mode.
bool IsSuiteProgram(const std::string& programPath);

}  // namespace startup
