#pragma once
// One step of a spin button on its edit field's text: an integer moved by
// the step within the range, or with a date format a date moved by a day
// within a range of day numbers compared unsigned (a maximum of -1 is no
// upper limit). Nothing when the value stays (at a limit, or a text that
// holds no date).
#include <optional>
#include <string>

struct CValueFormat;

std::optional<std::string> SpinStep(const std::string& text, bool up, int step, int minimum, int maximum,
                                    const CValueFormat* dateFormat);
