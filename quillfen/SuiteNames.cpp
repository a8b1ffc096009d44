#include "quillfen/SuiteNames.h"

#include <cstdio>

#include "quillfen/CQuillfenApp.h"
#include "quillfen/SuiteDocType.h"

namespace quillfen {

namespace {

    constexpr int kStrExample = 1020;        // "Exemple"
    constexpr int kStrSaveChanges = 1023;    // "Voulez-vous enregistrer les modifications ?"
    constexpr int kStrSaveChangesIn = 1040;  // + type: "Enregistrer les modifications dans les %s ?"

    size_t AfterLastSeparator(const std::string& path)
    {
        const size_t at = path.find_last_of("/\\");
        return at == std::string::npos ? 0 : at + 1;
    }

}  // namespace

std::string FileNamePart(const std::string& path)
{
    return path.substr(AfterLastSeparator(path));
}

int SuiteYearOfName(const std::string& path)
{
    const std::string name = FileNamePart(path);
    const size_t dot = name.rfind('.');
    const size_t end = dot == std::string::npos ? 4 : dot;
    if (end < 4 || end > name.size())
        return 0;
    int year = 0;
    for (size_t i = end - 4; i < end; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        year = year * 10 + (name[i] - '0');
    }
    return year;
}

std::string SuiteYearDocPath(const std::string& folder, int type, int year)
{
    const char* pattern = DocType(type).yearDoc;
    return pattern == nullptr ? std::string() : folder + FormatYear(pattern, year);
}

std::string SuiteDocumentName(const std::string& path)
{
    const CQuillfenApp& app = CQuillfenApp::Get();
    char year[16];
    std::snprintf(year, sizeof year, "%04d", SuiteYearOfName(path));
    std::string name = app.TypeName() + " " + year;
    const size_t at = AfterLastSeparator(path);
    const std::string tail = path.substr(at == 0 ? path.size() : at - 1);
    if (tail.find("-exemple-") != std::string::npos || tail.find("-Exemple-") != std::string::npos)
        name += " (" + app.Text(kStrExample) + ")";
    return name;
}

std::string SuiteSaveModifiedText(const std::string& path)
{
    const CQuillfenApp& app = CQuillfenApp::Get();
    const int type = app.Type();
    if (DocType(type).fixedEntry != nullptr)
        return app.Text(kStrSaveChanges);
    if (type == kPayrollType || type == kSuitePayrollType)
        return std::string();
    std::string text = app.Text(kStrSaveChangesIn + type);
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, SuiteDocumentName(path));
    return text;
}

}  // namespace quillfen
