#pragma once
// A UI service for fuzz targets: every box answers its default button without
// showing anything, and the boxes are counted.
#include "platform/ScriptedUi.h"
#include "platform/UiService.h"

namespace fuzzinput {

class QuietUi : public platform::ScriptedUi {
public:
    int boxes = 0;

    // Everything but message boxes answers as nothing announced: the
    // scripted service's escape answers, with no failure raised.
    QuietUi()
        : ScriptedUi([](const std::string&) {})
    {
    }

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
