#include "duzazore/app/CFilePropState.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/TextUtil.h"
#include "platform/UiService.h"

CFilePropState::CFilePropState(std::string path, std::string generatedWith, int employees, int salaries)
    : m_path(std::move(path))
    , m_generatedWith(std::move(generatedWith))
    , m_employees(employees)
    , m_salaries(salaries)
{
    struct stat st { };
    if (stat(m_path.c_str(), &st) == 0)
        m_date = FormatDateTimeLong(int(kStrDatePattern), st.st_mtime);
}

std::string CFilePropState::NamePart() const
{
    return m_path.substr(FindFileNamePart(m_path));
}

std::string CFilePropState::FolderPart() const
{
    return m_path.substr(0, FindFileNamePart(m_path));
}

std::string CFilePropState::GeneratedWith(int major, int minor, int build)
{
    std::string text = LangString(kStrProgram) + " " + std::to_string(major) + "." + std::to_string(minor);
    if (major > 3) {
        std::array<char, 16> digits{};
        std::snprintf(digits.data(), digits.size(), ".%03d", build);
        text += digits.data();
    } else if ((build >= 'A' && build <= 'Z') || (build >= 'a' && build <= 'z')) {
        text += char(build);
    }
    const std::array<int, 3> version = {major, minor, build};
    const std::array<int, 3> current = {7, 1, 41};
    if (version < current)
        text += LangString(kStrOld);
    return text;
}

void CFilePropState::OpenFolder() const
{
    platform::Ui().OpenWithDesktop(FolderPart());
}
