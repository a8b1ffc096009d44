#include "duzazore/layout/PresDumpLines.h"

#include <ostream>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CLangStr.h"

namespace {

constexpr unsigned kStrFirstLanguageName = 20;  // "Français", "Allemand", "Anglais", "Italien"
constexpr int kDumpedLanguages = 4;

}  // namespace

namespace presdump {

void ValueList(std::ostream& out, const char* label, std::initializer_list<int32_t> values)
{
    out << label;
    for (const int32_t v : values)
        out << ' ' << v;
    out << '\n';
}

void Text(std::ostream& out, const char* label, const std::string& text)
{
    out << label << ' ' << text << '\n';
}

void LanguageForm(std::ostream& out, const char* label, const CLangStr& text)
{
    out << label << ' ';
    bool first = true;
    for (int language = 0; language < kDumpedLanguages; ++language) {
        const std::string slot = text.GetText(0, language, false);
        if (slot.empty())
            continue;
        if (!first)
            out << ", ";
        first = false;
        out << LangString(kStrFirstLanguageName + unsigned(language)) << ": " << slot;
    }
    out << '\n';
}

void Point(std::ostream& out, const char* label, LayoutPoint p)
{
    Named(out, label, {{"x", p.x}, {"y", p.y}});
}

void Named(std::ostream& out, const char* label,
           std::initializer_list<std::pair<const char*, int32_t>> values)
{
    out << label;
    for (const auto& [name, value] : values)
        out << ' ' << name << '=' << value;
    out << '\n';
}

}  // namespace presdump
