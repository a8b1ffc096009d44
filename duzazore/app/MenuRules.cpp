#include "duzazore/app/MenuRules.h"

namespace menurules {

namespace {

    constexpr int kUndoPosting = 32832;
    constexpr int kPaymentFile = 32826;

    void RemoveAll(std::vector<MenuItem>& bar, const std::vector<int>& ids)
    {
        for (int id : ids)
            MenuResource::Remove(bar, id);
    }

}  // namespace

const std::vector<int>& SimplifiedRemovals()
{
    static const std::vector<int> kIds = {57600, 57604, 32832, 32777, 32831, 32807, 32808, 32822,
                                          32825, 32835, 32841, 32805, 32778, 32857, 32827, 32836,
                                          32858, 32788, 32790, 32843, 32845, 32776, 32816};
    return kIds;
}

void Apply(std::vector<MenuItem>& bar, const MenuState& state)
{
    RemoveAll(bar, {kUndoPosting, 32834});
    if (!state.transferInstalled)
        RemoveAll(bar, {33021, 33025, 33022});
    if (state.suiteMode) {
        for (int id = 57616; id <= 57624; ++id)
            MenuResource::Remove(bar, id);
        if (state.languageFixedBySetup)
            RemoveAll(bar, {32975, 32974});
    }
    if (!state.withDocument || !state.hasCompanyText)
        MenuResource::Remove(bar, 32831);
    if (state.withDocument) {
        if (state.postingLink)
            MenuResource::InsertBefore(bar, kPaymentFile,
                                       MenuItem{MenuItem::kCommand, kUndoPosting, state.undoPostingText, {}});
        if (state.simplified)
            RemoveAll(bar, SimplifiedRemovals());
    }
    const int otherLanguages[3] = {32974, 32976, 32977};
    int loaded = state.languageLoaded[0] ? 1 : 0;
    for (int i = 0; i < 3; ++i) {
        if (state.languageLoaded[i + 1])
            ++loaded;
        else
            MenuResource::Remove(bar, otherLanguages[i]);
    }
    if (loaded < 2)
        MenuResource::Remove(bar, 32975);
    MenuResource::Tidy(bar);
}

}  // namespace menurules
