#pragma once
// The step of the library's spin button on the text of its edit: whole
// numbers, or dates as the library writes them.
#include <optional>
#include <string>

namespace dalvo {

constexpr int kSpinNumber = 0;
constexpr int kSpinDate = -1;

// The edit's text after a step of change (+1, -1), held between minimum and
// maximum; nothing when the value does not change or the mode steps nothing.
std::optional<std::string> SpinStep(const std::string& text, int change, int mode, int minimum, int maximum);

}  // namespace dalvo
