#include "duzazore/app/CQuillfenBinding.h"

#include <cstring>

#include "duzazore/core/CLangState.h"
#include "platform/SpecialFolders.h"
#include "platform/UiService.h"

namespace {

// The interface's out-buffer: a full path.
constexpr size_t kPathBuffer = 260;

using GetVersion = int32_t (*)();
using SetProg = void (*)(char, int32_t);
using Choose = int32_t (*)(int32_t, int32_t*, char*, int32_t*);

}  // namespace

CQuillfenBinding& CQuillfenBinding::Get()
{
    static CQuillfenBinding binding;
    return binding;
}

void CQuillfenBinding::SetFolder(std::string folder)
{
    m_folder = std::move(folder);
    m_library.Forget();
}

bool CQuillfenBinding::Load()
{
    if (!m_library.Loaded())
        m_library.Load((m_folder.empty() ? platform::ProgramFolder() : m_folder) + "/" + kFileName);
    return m_library.Loaded();
}

bool CQuillfenBinding::CheckOpenDialogLibrary(int missingMessage, int versionMessage)
{
    int message = 0;
    if (!Load()) {
        message = missingMessage;
    } else {
        const auto version = reinterpret_cast<GetVersion>(m_library.Symbol("_VKOpenGetVersion"));
        if (version == nullptr || version() != kVersion)
            message = versionMessage;
    }
    if (message == 0)
        return true;
    platform::MessageBoxNumber(LangActiveTable(), message, {}, platform::Buttons::Ok, platform::Icon::Error);
    return false;
}

CQuillfenBinding::Choice CQuillfenBinding::Open(char language, int mode, const std::string& path, int year)
{
    Choice choice;
    if (!Load() || path.size() >= kPathBuffer)
        return choice;
    const auto setProg = reinterpret_cast<SetProg>(m_library.Symbol("_VkOpenSetProg"));
    const auto choose = reinterpret_cast<Choose>(m_library.Symbol("_Quillfen"));
    if (setProg == nullptr || choose == nullptr)
        return choice;
    char buffer[kPathBuffer] = {};
    std::memcpy(buffer, path.data(), path.size());
    int32_t action = 0;
    int32_t chosenYear = year;
    setProg(language, kSuiteType);
    choice.result = choose(mode, &action, buffer, &chosenYear);
    buffer[kPathBuffer - 1] = '\0';
    choice.action = action;
    choice.path = buffer;
    choice.year = chosenYear;
    return choice;
}
