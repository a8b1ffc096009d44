#pragma once
// A UI service for fuzz targets: every box answers its default button without
// showing anything, and the boxes are counted.
#include "platform/SilentUi.h"

namespace fuzzinput {

class QuietUi : public platform::SilentUi {
public:
    // Everything but message boxes answers as nothing announced.
    int ShowMessageBox(const platform::MessageBoxRequest& request) override
    {
        ++boxes;
        const auto answers = platform::AnswersOf(request.buttons);
        const size_t index = size_t(request.defaultButton);
        return index < answers.size() ? answers[index] : answers.front();
    }

    // Installed once for the whole run.
    static QuietUi& Installed()
    {
        static QuietUi ui;
        static const bool installed = (platform::SetUi(&ui), true);
        (void)installed;
        return ui;
    }
};

}  // namespace fuzzinput
