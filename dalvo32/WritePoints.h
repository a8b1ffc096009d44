#pragma once
// The steps of replacing the exchange files (half a twin written, a twin
// written whole, a twin renamed over its file), where a test may stop the
// process to show that every file is then whole, old or new.
#include <functional>

namespace dalvo {

void SetWritePointHook(std::function<void()> hook);
void WritePoint();

}  // namespace dalvo
