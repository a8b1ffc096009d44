// Every text of the program's string tables that sends the clerk to a menu
// command or a window names one that exists, in French and in German: a
// menu path ("Fichier > Fermer", "(Datei - Verbuchung ...)", "menu
// Fichier-Fermer") names a command of that menu as the program builds it
// with every command offered; "menu X" names a menu; "la commande X" is
// followed by its menu path; a name in parentheses is a menu path or one of
// the few parenthesised words that name no window, never a window's title
// alone. A command only the complete mode shows (every file opens in the
// simplified one) is named with the way to that mode, as the help says it:
// "(Employés > Débloque ..., en mode complet : Affichage > Mode complet, Ctrl+Y)".
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "duzazore/app/MenuResource.h"
#include "duzazore/app/MenuRules.h"
#include "duzazore/core/TextUtil.h"
#include "platform/Cp1252.h"
#include "platform/StringTable.h"

namespace {

constexpr int kStrUndoPosting = 42057;
constexpr int kToggleMode = 32855;
constexpr int kStrCompleteMode = 42070;  // "&Mode complet\tCtrl+Y"
constexpr int kTemplateFactor = 100000;
// A parenthesised text of more words is a remark, not a window's name.
constexpr long kMaxNameBlanks = 4;
const char* const kDeliverables[] = {"salaires", "kestrom", "dalvo32", "NorvaleZavDll", "install"};

// Parenthesised words of the tables that are no window: a note's kind,
// an example, what a choice means.
const std::set<std::string> kNoWindow = {"Ctrl+M",
                                         "Strg+M",
                                         "DISPLAY",
                                         "Vorsorge",
                                         "Prüfziffern oder Länge falsch",
                                         "Wiedereröffnung Firma",
                                         "Wiedereröffnung Arbeitnehmer",
                                         "Trennlinie",
                                         "Tag",
                                         "Réouverture entreprise",
                                         "Réouverture employé",
                                         "Punkt oder Komma",
                                         "Obligatorisch gemäss Berechnung",
                                         "Obligatoire selon calcul",
                                         "Nom selon calcul",
                                         "Name gemäss Berechnung",
                                         "Monat",
                                         "Modell",
                                         "Militär",
                                         "Liste selon calcul",
                                         "Liste gemäss Berechnung",
                                         "Kopie",
                                         "Jahr",
                                         "Imprimé selon calcul",
                                         "Gedruckt gemäss Berechnung",
                                         "Ferien",
                                         "Feiertage",
                                         "Angezeigt wenn nicht null",
                                         "Angezeigt nach Bedingung",
                                         "Affiché sous condition",
                                         "Affiché si non nul"};

// A text as compared: no '&', no shortcut, no trailing dots or blanks, upper
// case without accents.
std::string Plain(const std::string& text)
{
    std::string plain;
    for (char c : text.substr(0, text.find('\t')))
        if (c != '&')
            plain += c;
    while (!plain.empty() && (plain.back() == '.' || plain.back() == ' ' || plain.back() == '\x85'))
        plain.pop_back();
    StringToUpperNoAccent(plain);
    return plain;
}

// A deliverable's table with the numbers of its texts, read from its file.
struct Table {
    platform::StringTable texts;
    std::vector<int> numbers;
};

Table LoadTable(const std::string& deliverable, char language)
{
    Table table;
    EXPECT_TRUE(table.texts.Load(deliverable, language)) << deliverable;
    std::ifstream in(platform::StringTable::PathFor(deliverable, language));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) != 0)
            table.numbers.push_back(std::stoi(line));
    return table;
}

bool IsLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0xC0;
}

using Menus = std::map<std::string, std::vector<std::string>>;  // menu: its commands and sub-menus

// The mode entry names the other mode: "Mode complet" in the simplified one.
void AddPaths(const std::vector<MenuItem>& items, const std::string& path, const std::string& completeMode,
              Menus& menus)
{
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::kSeparator)
            continue;
        menus[path].push_back(Plain(item.text));
        if (item.id == kToggleMode)
            menus[path].push_back(completeMode);
        if (item.kind == MenuItem::kPopup)
            AddPaths(item.items, path + " > " + Plain(item.text), completeMode, menus);
    }
}

// The menus of a bar in a state.
Menus BarMenus(int number, char language, const platform::StringTable& table, bool simplified)
{
    Menus menus;
    auto bar = MenuResource::Load(number, language);
    EXPECT_TRUE(bar.has_value()) << number << language;
    if (!bar)
        return menus;
    MenuState state;
    state.withDocument = number == 3;
    state.simplified = simplified;
    state.transferInstalled = state.hasCompanyText = state.postingLink = true;
    state.undoPostingText = table.Get(kStrUndoPosting);
    std::fill(std::begin(state.languageLoaded), std::end(state.languageLoaded), true);
    menurules::Apply(*bar, state);
    for (const MenuItem& top : *bar)
        if (top.kind == MenuItem::kPopup)
            AddPaths(top.items, Plain(top.text), Plain(table.Get(kStrCompleteMode)), menus);
    return menus;
}

// The menus of both menu bars with everything a state can offer.
Menus LoadMenus(char language, const platform::StringTable& table)
{
    Menus menus = BarMenus(2, language, table, false);
    for (auto& [menu, commands] : BarMenus(3, language, table, false)) {
        std::vector<std::string>& all = menus[menu];
        for (const std::string& command : commands)
            if (std::find(all.begin(), all.end(), command) == all.end())
                all.push_back(command);
    }
    return menus;
}

// "MENU > COMMAND" of the commands only the complete mode shows: in no
// simplified bar nor in the bar without a document.
std::set<std::string> CompleteModePaths(char language, const platform::StringTable& table)
{
    const auto paths = [](const Menus& menus) {
        std::set<std::string> all;
        for (const auto& [menu, commands] : menus)
            for (const std::string& command : commands)
                all.insert(menu + " > " + command);
        return all;
    };
    std::set<std::string> shown = paths(BarMenus(2, language, table, false));
    shown.merge(paths(BarMenus(3, language, table, true)));
    std::set<std::string> complete;
    for (const std::string& path : paths(BarMenus(3, language, table, false)))
        if (shown.count(path) == 0)
            complete.insert(path);
    return complete;
}

class Checker {
public:
    // completeOnly: the paths only the complete mode shows; modeEntry: the
    // path of its entry ("AFFICHAGE > MODE COMPLET").
    Checker(const Menus& menus, const std::set<std::string>& titles,
            const std::set<std::string>& completeOnly = {}, const std::string& modeEntry = {})
        : m_menus(menus)
        , m_titles(titles)
        , m_completeOnly(completeOnly)
        , m_modeEntry(modeEntry)
    {
    }

    // The faults of one text (Windows-1252), each quoted.
    std::vector<std::string> Check(const std::string& text) const
    {
        std::vector<std::string> faults;
        const std::string plain = Upper(text);
        for (const auto& [menu, commands] : m_menus) {
            if (menu.find(" > ") != std::string::npos)
                continue;
            for (size_t at = plain.find(menu); at != std::string::npos; at = plain.find(menu, at + 1)) {
                if ((at > 0 && IsLetter(plain[at - 1])) ||
                    (at + menu.size() < plain.size() && IsLetter(plain[at + menu.size()])))
                    continue;
                const size_t next = PathRest(plain, at + menu.size(), Follows(plain, at, "MENU "));
                if (next == std::string::npos)
                    continue;
                const std::string path = NamedPath(plain, menu, next);
                if (path.empty())
                    faults.push_back(text.substr(at, 60));
                else if (m_completeOnly.count(path) != 0 && plain.find(m_modeEntry) == std::string::npos &&
                         !IsWindowName(plain))
                    faults.push_back("without the way to the complete mode: " + text.substr(at, 60));
            }
        }
        CheckMenuWords(text, plain, faults);
        CheckCommandWords(text, plain, faults);
        CheckParentheses(text, faults);
        return faults;
    }

private:
    static std::string Upper(std::string text)
    {
        StringToUpperNoAccent(text);
        return text;
    }
    // A bare "Menu - Command" names a window in a list (the spy's), no way
    // to take.
    static bool IsWindowName(const std::string& plain)
    {
        return plain.find_first_of(".:;(\n") == std::string::npos;
    }
    static bool Follows(const std::string& plain, size_t at, const std::string& word)
    {
        return at >= word.size() && plain.compare(at - word.size(), word.size(), word) == 0;
    }
    // Where the command of a path "menu > command" or "menu - command" (or
    // "menu-command" after the word menu) begins; npos when none does.
    static size_t PathRest(const std::string& plain, size_t after, bool named)
    {
        for (const char* separator : {" > ", " - ", ">"})
            if (plain.compare(after, std::string(separator).size(), separator) == 0)
                return after + std::string(separator).size();
        if (named && after < plain.size() && plain[after] == '-')
            return after + 1;
        return std::string::npos;
    }
    // The path "MENU > COMMAND" named from at on; empty when it names no
    // command of the menu.
    std::string NamedPath(const std::string& plain, const std::string& menu, size_t at) const
    {
        const auto found = m_menus.find(menu);
        if (found == m_menus.end())
            return {};
        for (const std::string& command : found->second) {
            if (plain.compare(at, command.size(), command) != 0)
                continue;
            const size_t end = at + command.size();
            if (end < plain.size() && IsLetter(plain[end]))
                continue;
            const std::string path = menu + " > " + command;
            const size_t sub = PathRest(plain, end, false);
            if (sub == std::string::npos || m_menus.count(path) == 0)
                return path;
            if (std::string deeper = NamedPath(plain, path, sub); !deeper.empty())
                return deeper;
        }
        return {};
    }
    // "le menu X" and "das Menü X" name a menu of the bar.
    void CheckMenuWords(const std::string& text, const std::string& plain,
                        std::vector<std::string>& faults) const
    {
        for (size_t at = plain.find("MENU "); at != std::string::npos; at = plain.find("MENU ", at + 1)) {
            const size_t start = at + 5;
            bool menuFollows = false;
            for (const auto& [menu, commands] : m_menus) {
                const size_t end = start + menu.size();
                menuFollows = menuFollows || (menu.find(" > ") == std::string::npos &&
                                              plain.compare(start, menu.size(), menu) == 0 &&
                                              (end >= plain.size() || !IsLetter(plain[end])));
            }
            if (!menuFollows)
                faults.push_back(text.substr(at, 40));
        }
    }
    // "la commande X" and "der Befehl X" name their command by its menu path.
    void CheckCommandWords(const std::string& text, const std::string& plain,
                           std::vector<std::string>& faults) const
    {
        for (const char* word : {"COMMANDE ", "BEFEHL "}) {
            for (size_t at = plain.find(word); at != std::string::npos; at = plain.find(word, at + 1)) {
                const size_t start = at + std::string(word).size();
                if (start >= plain.size() || !IsLetter(plain[start]))
                    continue;
                bool pathFollows = false;
                for (const auto& [menu, commands] : m_menus)
                    pathFollows =
                        pathFollows || (plain.compare(start, menu.size(), menu) == 0 &&
                                        PathRest(plain, start + menu.size(), false) != std::string::npos);
                if (!pathFollows)
                    faults.push_back(text.substr(at, 50));
            }
        }
    }
    // A window is named by the menu path that opens it: its title alone
    // does not say where it is, nor which of the windows holds the field.
    void CheckParentheses(const std::string& text, std::vector<std::string>& faults) const
    {
        for (size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
            const size_t close = text.find(')', open);
            if (close == std::string::npos)
                break;
            const std::string inside = text.substr(open + 1, close - open - 1);
            // A name, not a sentence, a path or a calculation.
            if (inside.empty() || inside.find_first_of("0123456789%@;=*.,:\\/(\n>") != std::string::npos ||
                inside.find(" - ") != std::string::npos ||
                std::count(inside.begin(), inside.end(), ' ') >= kMaxNameBlanks)
                continue;
            const bool capital = std::isupper(static_cast<unsigned char>(inside[0])) != 0;
            if (m_titles.count(Plain(inside)) != 0 ||
                (capital && kNoWindow.count(platform::Cp1252ToUtf8(inside)) == 0))
                faults.push_back("(" + inside + ")");
        }
    }

    const Menus& m_menus;
    const std::set<std::string>& m_titles;
    const std::set<std::string> m_completeOnly;
    const std::string m_modeEntry;
};

TEST(MessageMenuPathsTest, MessagesNameTheMenusAndWindowsThatExist)
{
    for (const char language : {'F', 'D'}) {
        SCOPED_TRACE(language);
        std::vector<Table> tables;
        for (const char* deliverable : kDeliverables)
            tables.push_back(LoadTable(deliverable, language));
        const Menus menus = LoadMenus(language, tables.front().texts);
        ASSERT_GT(menus.size(), 8u);
        std::set<std::string> titles;
        for (const Table& table : tables)
            for (const int number : table.numbers)
                if (number >= kTemplateFactor && number % kTemplateFactor == 0)
                    titles.insert(Plain(table.texts.Get(number)));
        const std::set<std::string> complete = CompleteModePaths(language, tables.front().texts);
        ASSERT_GT(complete.size(), 10u);
        const std::string viewMenu = Plain(tables.front().texts.Get(kStrCompleteMode));
        std::string modeEntry;
        for (const auto& [menu, commands] : menus)
            if (std::find(commands.begin(), commands.end(), viewMenu) != commands.end())
                modeEntry = menu + " > " + viewMenu;
        ASSERT_FALSE(modeEntry.empty());
        const Checker checker(menus, titles, complete, modeEntry);
        for (size_t t = 0; t < tables.size(); ++t) {
            ASSERT_GT(tables[t].numbers.size(), 10u) << kDeliverables[t];
            for (const int number : tables[t].numbers)
                for (const std::string& fault : checker.Check(tables[t].texts.Get(number)))
                    ADD_FAILURE() << kDeliverables[t] << ' ' << number << ": "
                                  << platform::Cp1252ToUtf8(fault);
        }
    }
}

// The checker itself: what it takes and what it refuses.
TEST(MessageMenuPathsTest, CheckerFindsPathsThatLeadNowhere)
{
    Menus menus;
    menus["FICHIER"] = {"FERMER", "ANNULE LA COMPTABILISATION"};
    menus["ENTREPRISE"] = {"IDENTITE"};
    menus["EMPLOYES"] = {"DEBLOQUE TOUS LES SALAIRES DU MOIS"};
    menus["AFFICHAGE"] = {"MODE SIMPLIFIE", "MODE COMPLET"};
    const std::set<std::string> titles = {"PAIEMENT DES SALAIRES"};
    const Checker checker(menus, titles, {"EMPLOYES > DEBLOQUE TOUS LES SALAIRES DU MOIS"},
                          "AFFICHAGE > MODE COMPLET");
    const struct {
        const char* text;
        size_t faults;
    } cases[] = {
        {"Le menu Fichier-Fermer permet", 0},
        {"(Fichier > Annule la comptabilisation...)", 0},
        {"(Fichier - Annuler la comptabilisation)", 1},
        {"(Entreprise > Identit\xE9...)", 0},
        {"manque (Firmendaten) : pas de paiement", 1},
        {"le dialogue (Paiement des salaires)", 1},
        {"(paiement des salaires)", 1},
        {"La commande Ouvrir SOS", 1},
        {"La commande Fichier > Fermer", 0},
        {"le menu Outils", 1},
        {"Fichiers de l'entreprise", 0},
        {"(Employ\xE9s > D\xE9"
         "bloque tous les salaires du mois)",
         1},
        {"Employ\xE9s - D\xE9"
         "bloque tous les salaires du mois",
         0},
        {"(Employ\xE9s > D\xE9"
         "bloque tous les salaires du mois, en mode complet : Affichage > Mode complet, "
         "Ctrl+Y)",
         0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checker.Check(c.text).size(), c.faults) << c.text;
}

}  // namespace
