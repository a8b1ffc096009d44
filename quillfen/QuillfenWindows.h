#pragma once
// The library's windows live in libquillfenui.so beside it: the first choice
// loads that library and lets it register its windows with the UI service in
// use, when that service shows Qt windows. Without it, the service has no
// window for the library's templates and the choice is cancelled.
namespace quillfen {

// The exported function of the window library.
constexpr const char* kInstallWindows = "QuillfenInstallWindows";

void LoadQuillfenWindows();

}  // namespace quillfen
