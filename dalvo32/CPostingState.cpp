#include "dalvo32/CPostingState.h"

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CGroupingState.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/CViewEntriesState.h"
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

CPostingState::Step CPostingState::Run(Step step)
{
    if (step == Step::Grouping) {
        CGroupingState grouping(engine);
        const int answer = platform::Ui().RunDialog(CGroupingState::kTemplate, grouping);
        if (answer != platform::kOk && answer != CGroupingState::kViewAnswer)
            return Step::None;
        engine.Sort();
        viewerNext = answer == CGroupingState::kViewAnswer;
        return viewerNext ? Step::Viewer : Step::None;
    }
    if (step != Step::Viewer)
        return Step::None;
    if (kind == kPayrollKind)
        engine.SetPostingDate(date);
    for (int i = 0; i < kSlotCount; ++i) {
        if (engine.Slot(i).newEntries != 0)
            engine.HandOver(i, engine.NextSeries());
    }
    CViewEntriesState view(engine);
    view.tab = viewerNext ? 1 : 0;
    viewerNext = false;
    const int answer = platform::Ui().RunDialog(CViewEntriesState::kTemplate, view);
    return answer == CViewEntriesState::kGroupingsAnswer ? Step::Grouping : Step::None;
}

}  // namespace dalvo
