#include "quillfen/SuiteFolder.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "quillfen/SuiteDocType.h"

namespace quillfen {

namespace {

    constexpr const char* kPayrollSetup = "SOFTWARE\\Norvale\\Tobrin Rozizuze\\Setup";
    constexpr const char* kSuiteSetup = "SOFTWARE\\Norvale\\Tobrin Vavizor ED\\Setup";
    constexpr const char* kSuiteUser = "Software\\Norvale\\Tobrin Vavizor ED";
    constexpr const char* kExamples = "Exemples/";
    constexpr const char* kPayrollSubfolder = "Salaires";
    constexpr int kFirstExampleYear = 2100;
    constexpr int kLastExampleYear = 2001;

}  // namespace

std::string SuiteWorkingDir(int type)
{
    const auto value = platform::Registry::GetString(
        platform::RegRoot::LocalMachine, DocType(type).payrollFolder ? kPayrollSetup : kSuiteSetup,
        "WorkingDir");
    std::string folder = value.value_or(std::string());
    if (folder.empty()) {
        // An installation for every user names no folder: each user's
        // documents, their payroll files' folder when there is one.
        const std::string documents = platform::DocumentsFolder();
        std::error_code ec;
        folder = std::filesystem::is_directory(documents + "/" + kPayrollSubfolder, ec)
                     ? documents + "/" + kPayrollSubfolder
                     : documents;
    }
    // Names are appended to the folder directly.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

std::vector<std::string> SuiteFindFiles(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_directory(ec) && fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void SuiteMigrateExtensions(const std::string& folder, int type)
{
    const SuiteDocType& doc = DocType(type);
    if (doc.plainPattern == nullptr)
        return;
    for (const std::string& name : SuiteFindFiles(folder, doc.plainPattern)) {
        const std::string target = folder + name.substr(0, name.rfind('.')) + doc.suiteExtension;
        // Never over a file that is there: both files stay.
        renameat2(AT_FDCWD, (folder + name).c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    }
}

std::string SuiteFindExample(const std::string& folder, int type)
{
    for (int year = kFirstExampleYear; year >= kLastExampleYear; --year) {
        const std::string path = folder + kExamples + FormatYear(DocType(type).example, year);
        std::error_code ec;
        if (access(path.c_str(), R_OK) == 0 && !std::filesystem::is_directory(path, ec))
            return path;
    }
    return std::string();
}

std::optional<int> SuiteReadLastYear(int type)
{
    const auto year =
        platform::Registry::GetDword(platform::RegRoot::CurrentUser, kSuiteUser, DocType(type).lastYearValue);
    if (!year)
        return std::nullopt;
    return int(*year);
}

void SuiteWriteLastYear(int type, int year)
{
    if (!DocType(type).writesLastYear)
        return;
    platform::Registry::CreateKey(platform::RegRoot::CurrentUser, kSuiteUser);
    platform::Registry::SetDword(platform::RegRoot::CurrentUser, kSuiteUser, DocType(type).lastYearValue,
                                 uint32_t(year));
}

}  // namespace quillfen
