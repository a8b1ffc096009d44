#pragma once
// The menus of the program, one text file per menu and language
// (resources/salaires/menu-<n>-<L>.txt, UTF-8):
//   POPUP<TAB>text      opens a popup, closed by a line END
//   <id><TAB>text       a command; "\t" in the text starts its shortcut
//   -                   a separator
// Empty lines and lines beginning with '#' are comments. Texts are held in
// Windows-1252, with the escapes \t, \n and \\ resolved.
#include <optional>
#include <string>
#include <vector>

struct MenuItem {
    enum Kind { kCommand, kPopup, kSeparator };
    Kind kind = kCommand;
    int id = 0;
    std::string text;
    std::vector<MenuItem> items;  // a popup's entries
};

class MenuResource {
public:
    static constexpr int kMaxDepth = 8;

    // The menu bar of a file's text; none (with the line at fault in error)
    // when a line is malformed or the popups do not close.
    static std::optional<std::vector<MenuItem>> Parse(const std::string& utf8, std::string* error = nullptr);
    // The file of a menu for a language letter in the program folder.
    static std::string PathFor(int menu, char language);
    static std::optional<std::vector<MenuItem>> Load(int menu, char language);

    // Removes every entry of the command, at any depth.
    static void Remove(std::vector<MenuItem>& items, int id);
    // Inserts the entry before the first one of the command; false when the
    // command is not in the menu.
    static bool InsertBefore(std::vector<MenuItem>& items, int id, const MenuItem& entry);
    // In every popup, from the innermost out: removes popups left empty,
    // leading separators and separators followed by another or by the end.
    static void Tidy(std::vector<MenuItem>& items);
    // The entry of a command, null when absent.
    static MenuItem* Find(std::vector<MenuItem>& items, int id);
};
