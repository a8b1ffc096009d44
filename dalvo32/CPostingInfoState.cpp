#include "dalvo32/CPostingInfoState.h"

#include "dalvo32/CDalvoContext.h"
#include "platform/UiService.h"

namespace dalvo {

namespace {

    constexpr int kPrepared = 2014;

}  // namespace

std::string CPostingInfoState::Text() const
{
    return platform::FillArguments(CDalvoContext::Get().String(kPrepared), {files});
}

}  // namespace dalvo
