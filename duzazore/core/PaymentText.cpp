#include "duzazore/core/PaymentText.h"

#include <algorithm>
#include <vector>

#include "gralm32/TextFold.h"

namespace {

// The longest text the folding copy takes.
constexpr int kMaxFolded = 999;

// Offset of the first CR or LF, or the text's length.
size_t LineEnd(const std::string& text, size_t from)
{
    const size_t end = text.find_first_of("\r\n", from);
    return end == std::string::npos ? text.size() : end;
}

std::string FirstLine(const std::string& text)
{
    return text.substr(0, LineEnd(text, 0));
}

std::string Folded(const std::string& text)
{
    std::string copy = FirstLine(text);
    ToUpperNoAccent(copy);
    return copy;
}

std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

void ToUpperNoAccent(std::string& text)
{
    std::string out(std::min<size_t>(text.size(), kMaxFolded) + 1, '\0');
    strcpyminmajnoaccent(out.data(), text.c_str(), kMaxFolded);
    out.resize(std::char_traits<char>::length(out.c_str()));
    text = out;
}

std::string PadRight(const std::string& text, int width)
{
    if (width <= 0)
        return std::string();
    std::string out = text.substr(0, size_t(width));
    out.resize(size_t(width), ' ');
    return out;
}

void SplitAddress(const std::string& address, std::string& line1, std::string& line2)
{
    const size_t end = LineEnd(address, 0);
    line1 = address.substr(0, end);
    size_t next = end;
    if (next < address.size() && address[next] == '\r')
        ++next;
    if (next < address.size() && address[next] == '\n')
        ++next;
    line2 = next < address.size() ? address.substr(next, LineEnd(address, next) - next) : std::string();
}

std::string BuildAddressLines(const std::string& name, const std::string& address,
                              const std::string& postalCode, const std::string& town, int width,
                              int postalWidth, int lines)
{
    if (width <= 0 || lines <= 0)
        return std::string();
    std::string line1;
    std::string line2;
    SplitAddress(address, line1, line2);
    std::vector<std::string> fields = {Folded(name), line1};
    if (lines > 3)
        fields.push_back(line2);
    const std::string code = FirstLine(postalCode);
    if (postalWidth <= 0) {
        fields.push_back(Folded(code.empty() ? town : code + " " + town));
    } else {
        const size_t codeWidth = size_t(std::min(postalWidth, width));
        std::string field = code.substr(0, codeWidth);
        field.resize(codeWidth, postalWidth < 10 ? '0' : ' ');
        fields.push_back(field + PadRight(Folded(town), width - postalWidth));
    }
    std::string out;
    for (int i = 0; i < lines; ++i)
        out += PadRight(size_t(i) < fields.size() ? fields[size_t(i)] : std::string(), width);
    return out;
}

std::string SplitTextLines(const std::string& text, int width, int lines)
{
    std::string out;
    size_t pos = 0;
    for (int i = 0; i < lines; ++i) {
        std::string line;
        if (pos <= text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos)
                end = text.size();
            line = Trimmed(text.substr(pos, end - pos));
            std::replace(line.begin(), line.end(), '\r', ' ');  // a lone CR inside the line
            pos = end + 1;
        }
        out += PadRight(line, width);
    }
    return out;
}
