#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "duzazore/app/MenuResource.h"
#include "duzazore/app/MenuRules.h"
#include "platform/Cp1252.h"
#include "platform/SpecialFolders.h"
#include "platform/StringTable.h"

namespace {

int CountCommands(const std::vector<MenuItem>& items)
{
    int n = 0;
    for (const MenuItem& item : items)
        n += item.kind == MenuItem::kCommand ? 1 : CountCommands(item.items);
    return n;
}

const MenuItem* TopPopup(const std::vector<MenuItem>& bar, const std::string& text)
{
    for (const MenuItem& item : bar)
        if (item.kind == MenuItem::kPopup && item.text == text)
            return &item;
    return nullptr;
}

TEST(MenuResourceTest, ParsesPopupsCommandsShortcutsAndSeparators)
{
    std::string error;
    const auto bar = MenuResource::Parse(
        "# c\r\nPOPUP\t&Fichier\r\n57601\t&Ouvrir...\\tCtrl+O\r\n-\r\nPOPUP\tSub\n0x8B1\tH\u00e9\nEND\nEND\n",
        &error);
    ASSERT_TRUE(bar.has_value()) << error;
    ASSERT_EQ(bar->size(), 1u);
    const MenuItem& file = (*bar)[0];
    EXPECT_EQ(file.kind, MenuItem::kPopup);
    ASSERT_EQ(file.items.size(), 3u);
    EXPECT_EQ(file.items[0].id, 57601);
    EXPECT_EQ(file.items[0].text, "&Ouvrir...\tCtrl+O");
    EXPECT_EQ(file.items[1].kind, MenuItem::kSeparator);
    EXPECT_EQ(file.items[2].items[0].id, 0x8B1);
    EXPECT_EQ(file.items[2].items[0].text, "H\xE9");  // held in Windows-1252
}

TEST(MenuResourceTest, MalformedFilesAreRefused)
{
    const char* bad[] = {"POPUP\tA\n1\tx\n",   "END\n",    "abc\tx\n",        "0\tzero\n",
                         "1234567890\tlong\n", "no tab\n", "0x\tempty hex\n", "-1\tneg\n"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(MenuResource::Parse(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty());
    }
    std::string deep;
    for (int i = 0; i <= MenuResource::kMaxDepth; ++i)
        deep += "POPUP\tp\n";
    EXPECT_FALSE(MenuResource::Parse(deep).has_value());
}

TEST(MenuResourceTest, TidyRemovesEmptyPopupsAndStraySeparators)
{
    auto bar =
        *MenuResource::Parse("POPUP\tA\n-\n1\ta\n-\n-\n2\tb\n-\nPOPUP\tE\n-\nEND\nEND\nPOPUP\tB\n-\nEND\n");
    MenuResource::Tidy(bar);
    ASSERT_EQ(bar.size(), 1u);
    ASSERT_EQ(bar[0].items.size(), 3u);
    EXPECT_EQ(bar[0].items[0].id, 1);
    EXPECT_EQ(bar[0].items[1].kind, MenuItem::kSeparator);
    EXPECT_EQ(bar[0].items[2].id, 2);
}

TEST(MenuResourceTest, ShippedMenusReadInBothLanguagesWithTheSameCommands)
{
    for (int menu : {2, 3}) {
        const auto french = MenuResource::Load(menu, 'F');
        const auto german = MenuResource::Load(menu, 'D');
        ASSERT_TRUE(french.has_value()) << menu;
        ASSERT_TRUE(german.has_value()) << menu;
        EXPECT_EQ(CountCommands(*french), CountCommands(*german));
    }
    auto withDoc = *MenuResource::Load(3, 'F');
    for (int id : {57601, 57603, 57604, 32797, 32781, 32794, 32857, 32854, 32827, 32791, 32855, 32836,
                   32974, 32975, 111,   32779, 32823, 32776, 32777, 32816, 57607, 57609, 32883})
        EXPECT_NE(MenuResource::Find(withDoc, id), nullptr) << id;
}

TEST(MenuRulesTest, FrenchOnlyLosesTheLanguagePopup)
{
    auto bar = *MenuResource::Load(2, 'F');
    MenuState state;
    menurules::Apply(bar, state);
    EXPECT_EQ(MenuResource::Find(bar, 32975), nullptr);
    const MenuItem* options = TopPopup(bar, "&Options");
    ASSERT_NE(options, nullptr);
    for (const MenuItem& item : options->items)
        EXPECT_NE(item.text, "L&angue");

    auto both = *MenuResource::Load(2, 'F');
    state.languageLoaded[1] = true;
    menurules::Apply(both, state);
    EXPECT_NE(MenuResource::Find(both, 32975), nullptr);
    EXPECT_NE(MenuResource::Find(both, 32974), nullptr);
}

TEST(MenuRulesTest, SimplifiedModeRemovesItsEntriesAndPostingLinkAddsUndo)
{
    MenuState state;
    state.withDocument = true;
    state.hasCompanyText = true;
    state.postingLink = true;
    state.undoPostingText = "Annule la comp&tabilisation ...";
    auto complete = *MenuResource::Load(3, 'F');
    menurules::Apply(complete, state);
    EXPECT_NE(MenuResource::Find(complete, 32832), nullptr);
    EXPECT_NE(MenuResource::Find(complete, 32831), nullptr);
    EXPECT_EQ(MenuResource::Find(complete, 32834), nullptr);
    EXPECT_EQ(MenuResource::Find(complete, 33025), nullptr);

    state.simplified = true;
    auto simple = *MenuResource::Load(3, 'F');
    menurules::Apply(simple, state);
    for (int id : menurules::SimplifiedRemovals())
        EXPECT_EQ(MenuResource::Find(simple, id), nullptr) << id;
    EXPECT_NE(MenuResource::Find(simple, 57601), nullptr);
    EXPECT_EQ(menurules::SimplifiedRemovals().size(), 23u);
}

// The files opened last take the place of the recent-file entry, newest
// first, before "Quitter"; without any, the entry and its separator go.
TEST(MenuRulesTest, RecentFilesFillTheFileMenu)
{
    for (int menu : {2, 3}) {
        SCOPED_TRACE(menu);
        MenuState state;
        state.withDocument = menu == 3;
        state.recentFiles = {"/home/anna/Salaires 2027.sal6", "/home/anna/paie.sal6"};
        auto bar = *MenuResource::Load(menu, 'F');
        menurules::Apply(bar, state);
        const MenuItem* file = TopPopup(bar, "&Fichier");
        ASSERT_NE(file, nullptr);
        ASSERT_GE(file->items.size(), 4u);
        const auto& items = file->items;
        EXPECT_EQ(items[items.size() - 4].id, 57616);
        EXPECT_EQ(items[items.size() - 4].text, "&1 /home/anna/Salaires 2027.sal6");
        EXPECT_EQ(items[items.size() - 3].id, 57617);
        EXPECT_EQ(items[items.size() - 2].kind, MenuItem::kSeparator);
        EXPECT_EQ(items.back().id, 57665);

        auto none = *MenuResource::Load(menu, 'F');
        state.recentFiles.clear();
        menurules::Apply(none, state);
        EXPECT_EQ(MenuResource::Find(none, 57616), nullptr);
        const auto& left = TopPopup(none, "&Fichier")->items;
        for (size_t i = 1; i < left.size(); ++i)
            EXPECT_FALSE(left[i].kind == MenuItem::kSeparator && left[i - 1].kind == MenuItem::kSeparator);
    }
    EXPECT_EQ(menurules::RecentFileText(8, "/home/anna/comptabilite/entreprises/2027/boulangerie/paie.sal6"),
              "&9 .../paie.sal6");
}

TEST(MenuRulesTest, CompanyTextEntryOnlyWithThatField)
{
    MenuState state;
    state.withDocument = true;
    auto bar = *MenuResource::Load(3, 'F');
    menurules::Apply(bar, state);
    EXPECT_EQ(MenuResource::Find(bar, 32831), nullptr);
}

// The letter after '&' (lower case), 0 for none.
char AccessKey(const std::string& text)
{
    const size_t at = text.find('&');
    return at != std::string::npos && at + 1 < text.size()
               ? char(std::tolower(static_cast<unsigned char>(text[at + 1])))
               : 0;
}

// French texts that clerks and the help know word for word: they keep their
// key, or their lack of one, even where another of them has the same key.
const std::set<std::string> kKeptTexts = {"Ou&vrir s.o.s...", "&Aperçu avant impression",
                                          "Importe les nouveaux n° &AVS", "&Palette d'objets",
                                          "&Police pour l'écran..."};

// Alt and a letter opens one menu of the bar, and the letter then runs one
// entry of it: no two titles of a bar and no two entries of a menu share a
// key, except two kept texts.
void ExpectOwnKeys(const std::vector<MenuItem>& items, const std::string& menu)
{
    std::map<char, std::vector<std::string>> byKey;
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::kSeparator)
            continue;
        const std::string text = platform::Cp1252ToUtf8(item.text.substr(0, item.text.find('\t')));
        if (const char key = AccessKey(item.text))
            byKey[key].push_back(text);
        if (item.kind == MenuItem::kPopup)
            ExpectOwnKeys(item.items, text);
    }
    for (const auto& [key, texts] : byKey) {
        const bool allKept = std::all_of(texts.begin(), texts.end(),
                                         [](const std::string& text) { return kKeptTexts.count(text) != 0; });
        EXPECT_TRUE(texts.size() == 1 || allKept)
            << menu << ": '" << key << "' for " << texts.front() << " and " << texts.back();
    }
}

// Every menu of both languages as the clerk can meet it: with the posting's
// undo entry, the recent files, every language and either mode's entry.
TEST(MenuResourceTest, EveryTitleAndEveryEntryOfAMenuHasAKeyOfItsOwn)
{
    constexpr int kToggleMode = 32855;
    for (const char language : {'F', 'D'}) {
        platform::StringTable texts;
        ASSERT_TRUE(texts.Load("salaires", language));
        for (const int menu : {2, 3}) {
            for (const int modeText : {42070, 42071}) {
                SCOPED_TRACE(std::string(1, language) + std::to_string(menu) + " " +
                             std::to_string(modeText));
                auto bar = MenuResource::Load(menu, language);
                ASSERT_TRUE(bar.has_value());
                MenuState state;
                state.withDocument = menu == 3;
                state.transferInstalled = state.hasCompanyText = state.postingLink = true;
                state.undoPostingText = texts.Get(42057);
                state.recentFiles = {"/home/anna/paie.sal6", "/home/anna/Salaires 2027.sal6"};
                std::fill(std::begin(state.languageLoaded), std::end(state.languageLoaded), true);
                menurules::Apply(*bar, state);
                if (MenuItem* mode = MenuResource::Find(*bar, kToggleMode))
                    mode->text = texts.Get(modeText);
                ExpectOwnKeys(*bar, "bar");
            }
        }
    }
}

// Command -> "Menu > Entry" as a page of the help names it (UTF-8, without
// the '&' marks, the shortcut and a closing ':').
std::map<int, std::string> MenuPaths(const std::vector<MenuItem>& items, const std::string& above = "")
{
    std::map<int, std::string> paths;
    for (const MenuItem& item : items) {
        std::string text = platform::Cp1252ToUtf8(item.text.substr(0, item.text.find('\t')));
        text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
        if (!text.empty() && text.back() == ':')
            text.pop_back();
        const std::string path = above.empty() ? text : above + " > " + text;
        if (item.kind == MenuItem::kCommand)
            paths.emplace(item.id, path);
        else if (item.kind == MenuItem::kPopup)
            paths.merge(MenuPaths(item.items, path));
    }
    return paths;
}

// A page's text as the reader sees it: no tags, the usual character references read.
std::string PageText(const std::filesystem::path& page)
{
    std::ifstream file(page);
    std::string text =
        std::regex_replace(std::string(std::istreambuf_iterator<char>(file), {}), std::regex("<[^>]*>"), "");
    for (const auto& [reference, character] :
         std::map<std::string, std::string>{{"&gt;", ">"}, {"&lt;", "<"}, {"&#x27;", "'"}, {"&amp;", "&"}}) {
        for (size_t at = text.find(reference); at != std::string::npos; at = text.find(reference, at))
            text.replace(at, reference.size(), character);
    }
    return text;
}

// The program starts a file in the simplified mode: a help page that sends
// the clerk to a command only the complete mode shows says how to reach that
// mode, from the menu entry that switches to it.
TEST(MenuRulesTest, EveryHelpPageNamingACompleteModeCommandSaysHowToReachThatMode)
{
    constexpr int kToggleMode = 32855;
    const std::map<char, std::pair<std::string, std::string>> books = {
        {'F', {"fr", "Mode complet, Ctrl+Y"}}, {'D', {"de", "Vollständiger Modus, Strg+Y"}}};
    for (const auto& [letter, book] : books) {
        SCOPED_TRACE(book.first);
        const auto complete = MenuPaths(*MenuResource::Load(3, letter));
        const auto withoutFile = MenuPaths(*MenuResource::Load(2, letter));
        const std::string toggle = complete.at(kToggleMode);
        const std::string hint = toggle.substr(0, toggle.find(" > ") + 3) + book.second;
        std::vector<std::string> completeOnly;
        for (const int id : menurules::SimplifiedRemovals()) {
            const auto path = complete.find(id);
            const auto elsewhere = withoutFile.find(id);
            if (path != complete.end() &&
                (elsewhere == withoutFile.end() || elsewhere->second != path->second))
                completeOnly.push_back(path->second.substr(0, path->second.find("...")));
        }
        ASSERT_GT(completeOnly.size(), 15u);
        int naming = 0;
        const std::string folder =
            platform::ProgramFolder() + "/resources/salaires/help/" + book.first + "/help";
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".htm")
                continue;
            const std::string text = PageText(entry.path());
            const auto named =
                std::find_if(completeOnly.begin(), completeOnly.end(),
                             [&](const std::string& path) { return text.find(path) != std::string::npos; });
            if (named == completeOnly.end())
                continue;
            ++naming;
            EXPECT_NE(text.find(hint), std::string::npos)
                << entry.path().filename() << " names " << *named << " without: " << hint;
        }
        EXPECT_GT(naming, 30);
    }
}

}  // namespace
