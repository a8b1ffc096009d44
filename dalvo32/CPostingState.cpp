#include "dalvo32/CPostingState.h"

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/ExchangeFormat.h"
#include "platform/UiService.h"

namespace dalvo {

namespace {

    constexpr int kCaption = 20;
    constexpr int kFirstProgram = 1;
    constexpr int kOneEntry = 2001;
    constexpr int kEntries = 2013;

}  // namespace

std::string CPostingState::Caption()
{
    return platform::FillArguments(CDalvoContext::Get().String(kCaption),
                                   {std::to_string(kFormatVersion), "1 "});
}

std::string CPostingState::SourceName(int kind)
{
    const int program = kind == 4 ? 1 : (kind >= 0 && kind <= 3 ? kind : 0);
    return CDalvoContext::Get().String(kFirstProgram + program);
}

std::string CPostingState::Text() const
{
    return platform::FillArguments(CDalvoContext::Get().String(entries == 1 ? kOneEntry : kEntries),
                                   {SourceName(kind), std::to_string(entries), WriteAmount(total)});
}

}  // namespace dalvo
