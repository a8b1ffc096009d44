#include "kestrom/CAskIfSaveState.h"

#include "kestrom/CKestromApp.h"
#include "kestrom/FileHelpers.h"
#include "kestrom/TextFunctions.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"

CAskIfSaveState::CAskIfSaveState(std::string fileName, std::string caption)
    : m_fileName(std::move(fileName))
    , m_caption(std::move(caption))
{
}

std::string CAskIfSaveState::Title() const
{
    return m_caption.empty() ? KestromString(kTemplate * 100000) : m_caption;
}

std::string CAskIfSaveState::Text() const
{
    std::string text = KestromString(kTemplate * 100000 + kText);
    ReplaceParam(text, platform::Utf8ToCp1252(m_fileName), 1);  // the name of a UTF-8 path
    return text;
}

int CAskIfSaveState::TextWidth(int templateWidth) const
{
    const size_t templateLength = KestromString(kTemplate * 100000 + kText).size();
    const size_t length = Text().size();
    if (templateLength == 0 || length <= templateLength)
        return templateWidth;
    return static_cast<int>(static_cast<size_t>(templateWidth) * length / templateLength);
}

int AskIfSave(const char* path, const char* caption)
{
    CAskIfSaveState state(WithoutDir(path ? path : "").str(), caption ? caption : "");
    return platform::Ui().RunDialog(CAskIfSaveState::kTemplate, state);
}
