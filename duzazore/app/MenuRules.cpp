#include "duzazore/app/MenuRules.h"

#include "platform/Cp1252.h"

namespace menurules {

namespace {

    constexpr int kUndoPosting = 32832;
    constexpr int kPaymentFile = 32826;
    constexpr int kQuestions = 32863;
    constexpr int kFirstRecentFile = 57616;
    constexpr int kRecentFiles = 9;
    constexpr size_t kLongPath = 48;

    void RemoveAll(std::vector<MenuItem>& bar, const std::vector<int>& ids)
    {
        for (int id : ids)
            MenuResource::Remove(bar, id);
    }

    // The recent files in place of the entry of the first one.
    void ExpandRecentFiles(std::vector<MenuItem>& bar, const std::vector<std::string>& files)
    {
        MenuItem* place = MenuResource::Find(bar, kFirstRecentFile);
        if (place == nullptr)
            return;
        constexpr int kPlace = -1;
        place->id = kPlace;
        for (size_t i = 0; i < files.size() && i < size_t(kRecentFiles); ++i)
            MenuResource::InsertBefore(
                bar, kPlace,
                MenuItem{
                    MenuItem::kCommand, kFirstRecentFile + int(i), RecentFileText(int(i), files[i]), {}});
        MenuResource::Remove(bar, kPlace);
    }

}  // namespace

std::string RecentFileText(int index, const std::string& path)
{
    std::string shown = path;
    const size_t slash = path.find_last_of('/');
    if (path.size() > kLongPath && slash != std::string::npos)
        shown = "..." + path.substr(slash);
    return "&" + std::to_string(index + 1) + " " + platform::Utf8ToCp1252(shown);
}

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
    if (!state.questionsOffered)
        MenuResource::Remove(bar, kQuestions);
    if (!state.withDocument || !state.hasCompanyText)
        MenuResource::Remove(bar, 32831);
    if (state.withDocument) {
        if (state.postingLink)
            MenuResource::InsertBefore(bar, kPaymentFile,
                                       MenuItem{MenuItem::kCommand, kUndoPosting, state.undoPostingText, {}});
        if (state.simplified)
            RemoveAll(bar, SimplifiedRemovals());
    }
    ExpandRecentFiles(bar, state.recentFiles);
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
