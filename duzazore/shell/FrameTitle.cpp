#include "duzazore/shell/FrameTitle.h"

#include <algorithm>

#include "duzazore/core/CLangState.h"

namespace {

constexpr unsigned kCompleteModeText = 42070;
constexpr unsigned kSimpleModeText = 42071;

}  // namespace

std::string PlainMenuText(const std::string& menuText)
{
    std::string text = menuText.substr(0, menuText.find('\t'));
    std::erase(text, '&');
    return text;
}

std::string FrameTitle(const std::string& docTitle, bool modified, const std::string& frameName,
                       bool completeMode)
{
    const std::string mode = PlainMenuText(LangString(completeMode ? kCompleteModeText : kSimpleModeText));
    return docTitle + (modified ? "*" : "") + " - " + frameName + ", " + mode;
}
