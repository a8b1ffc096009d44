#pragma once
// The save prompt (dialog 271) without its window: the file name and the
// caption, and the texts and width they give.
#include <string>

#include "platform/DialogState.h"

class CAskIfSaveState : public platform::DialogState {
public:
    static constexpr int kTemplate = 271;
    static constexpr int kText = 201;
    static constexpr int kIcon = 202;
    // The OK command: the hidden button "&Toujours", a lasting choice to save.
    static constexpr int kAlways = 1;

    CAskIfSaveState(std::string fileName, std::string caption);

    const std::string& FileName() const { return m_fileName; }
    // The caption when one was given, else the dialog's title.
    std::string Title() const;
    // The question with the file name in place of "%1".
    std::string Text() const;
    // The text's width for a template width made for the text with "%1":
    // grown in proportion to the text's length, never narrower.
    int TextWidth(int templateWidth) const;

private:
    std::string m_fileName;
    std::string m_caption;
};

// Asks whether to save the document before it closes: 6 yes, 7 no, 2 cancel,
// 1 save always.
int AskIfSave(const char* path, const char* caption);
