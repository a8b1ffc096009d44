#include "quillfen/QuillfenWindows.h"

#include <dlfcn.h>

#include <string>

#include "platform/UiService.h"

namespace quillfen {

namespace {

    // The folder of this library's own file.
    std::string OwnFolder()
    {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&LoadQuillfenWindows), &info) == 0 || info.dli_fname == nullptr)
            return std::string();
        const std::string file = info.dli_fname;
        const size_t at = file.rfind('/');
        return at == std::string::npos ? std::string() : file.substr(0, at);
    }

}  // namespace

void LoadQuillfenWindows()
{
    platform::UiService* ui = platform::InstalledUi();
    if (ui == nullptr)
        return;
    // Loaded once by absolute path and kept.
    static void* const library = [] {
        const std::string folder = OwnFolder();
        return folder.empty() ? nullptr
                              : dlopen((folder + "/libquillfenui.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    }();
    if (library == nullptr)
        return;
    using Install = void (*)(platform::UiService*);
    if (auto install = reinterpret_cast<Install>(dlsym(library, kInstallWindows)))
        install(ui);
}

}  // namespace quillfen
