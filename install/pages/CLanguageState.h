#pragma once
// The language choice (template 134) on the script's language lines: number,
// letter, name, OK text, Cancel text, caption, prompt. The line numbered 12
// gives the dialog's texts and is selected at start.
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CLanguageState : public platform::DialogState {
public:
    static constexpr int kTemplate = 134;

    explicit CLanguageState(const std::vector<std::string>& lines);

    std::vector<std::string> names;
    std::string letters;
    std::string okText;
    std::string cancelText;
    std::string caption;
    std::string prompt;
    int selected = 0;
    // 'F' until the dialog ends; then the chosen line's letter, 0 on Cancel.
    char chosen = 'F';

    void Ok();
    void Cancel() { chosen = 0; }
};
