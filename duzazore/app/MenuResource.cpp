#include "duzazore/app/MenuResource.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/Cp1252.h"
#include "platform/SpecialFolders.h"

namespace {

std::string Unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char next = s[i + 1];
            if (next == 't' || next == 'n' || next == '\\') {
                out += next == 't' ? '\t' : next == 'n' ? '\n' : '\\';
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return platform::Utf8ToCp1252(out);
}

// A command id: 1 to 9 digits, or "0x" and up to 8 hex digits, above 0.
bool ParseId(const std::string& text, int& id)
{
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    if (digits.empty() || digits.size() > (hex ? 7u : 9u))
        return false;
    for (char c : digits)
        if (!(hex ? std::isxdigit(static_cast<unsigned char>(c))
                  : std::isdigit(static_cast<unsigned char>(c))))
            return false;
    id = std::stoi(digits, nullptr, hex ? 16 : 10);
    return id > 0;
}

bool Fail(std::string* error, int line, const char* what)
{
    if (error)
        *error = "line " + std::to_string(line) + ": " + what;
    return false;
}

bool ParseLines(std::istream& in, std::vector<std::vector<MenuItem>*>& stack, std::string* error)
{
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<MenuItem>& items = *stack.back();
        if (line == "-") {
            items.push_back(MenuItem{MenuItem::kSeparator, 0, {}, {}});
            continue;
        }
        if (line == "END") {
            if (stack.size() == 1)
                return Fail(error, number, "END without POPUP");
            stack.pop_back();
            continue;
        }
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            return Fail(error, number, "no tab");
        const std::string head = line.substr(0, tab);
        const std::string text = Unescape(line.substr(tab + 1));
        if (head == "POPUP") {
            if (static_cast<int>(stack.size()) > MenuResource::kMaxDepth)
                return Fail(error, number, "popups nested too deep");
            items.push_back(MenuItem{MenuItem::kPopup, 0, text, {}});
            stack.push_back(&items.back().items);
            continue;
        }
        int id = 0;
        if (!ParseId(head, id))
            return Fail(error, number, "bad command id");
        items.push_back(MenuItem{MenuItem::kCommand, id, text, {}});
    }
    if (stack.size() != 1)
        return Fail(error, number, "POPUP without END");
    return true;
}

bool IsSeparator(const MenuItem& item)
{
    return item.kind == MenuItem::kSeparator;
}

}  // namespace

std::optional<std::vector<MenuItem>> MenuResource::Parse(const std::string& utf8, std::string* error)
{
    std::vector<MenuItem> bar;
    std::vector<std::vector<MenuItem>*> stack{&bar};
    std::istringstream in(utf8);
    if (!ParseLines(in, stack, error))
        return std::nullopt;
    return bar;
}

std::string MenuResource::PathFor(int menu, char language)
{
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(language)));
    return platform::ProgramFolder() + "/resources/salaires/menu-" + std::to_string(menu) + "-" + letter +
           ".txt";
}

std::optional<std::vector<MenuItem>> MenuResource::Load(int menu, char language)
{
    std::ifstream in(PathFor(menu, language), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return Parse(content.str());
}

void MenuResource::Remove(std::vector<MenuItem>& items, int id)
{
    for (auto it = items.begin(); it != items.end();) {
        if (it->kind == MenuItem::kCommand && it->id == id) {
            it = items.erase(it);
            continue;
        }
        Remove(it->items, id);
        ++it;
    }
}

bool MenuResource::InsertBefore(std::vector<MenuItem>& items, int id, const MenuItem& entry)
{
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->kind == MenuItem::kCommand && it->id == id) {
            items.insert(it, entry);
            return true;
        }
        if (InsertBefore(it->items, id, entry))
            return true;
    }
    return false;
}

void MenuResource::Tidy(std::vector<MenuItem>& items)
{
    std::vector<MenuItem> kept;
    for (MenuItem& item : items) {
        if (item.kind == MenuItem::kPopup) {
            Tidy(item.items);
            if (item.items.empty())
                continue;
        }
        if (IsSeparator(item) && (kept.empty() || IsSeparator(kept.back())))
            continue;
        kept.push_back(std::move(item));
    }
    if (!kept.empty() && IsSeparator(kept.back()))
        kept.pop_back();
    items = std::move(kept);
}

MenuItem* MenuResource::Find(std::vector<MenuItem>& items, int id)
{
    for (MenuItem& item : items) {
        if (item.kind == MenuItem::kCommand && item.id == id)
            return &item;
        if (MenuItem* found = Find(item.items, id))
            return found;
    }
    return nullptr;
}
