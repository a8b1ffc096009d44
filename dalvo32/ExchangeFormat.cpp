#include "dalvo32/ExchangeFormat.h"

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/Paths.h"
#include "platform/Cp1252.h"

namespace dalvo {

namespace {

    constexpr int kFirstKeyword = 3000;
    constexpr int kInvoicingKind = 1;
    constexpr int kPayrollKind = 2;
    constexpr int kPaymentsKind = 3;
    constexpr int kInvoicingKind2 = 4;

    std::string Lower(std::string text)
    {
        for (char& c : text) {
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        }
        return text;
    }

}  // namespace

std::vector<std::string> Keywords()
{
    std::vector<std::string> k;
    for (int i = 0; i < kKeywordCount; ++i)
        k.push_back(KeywordText(Keyword(i)));
    return k;
}

std::string KeywordText(Keyword k)
{
    // Words of the format: every language table has them unchanged.
    return CDalvoContext::Get().String(kFirstKeyword + int(k));
}

std::vector<std::string> SplitFields(const std::string& text)
{
    // A ";" inside a quoted path does not separate.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        if (text[i] == ';' && !quoted) {
            fields.emplace_back();
            if (i + 1 < text.size() && text[i + 1] == ' ')
                ++i;
            continue;
        }
        fields.back() += text[i];
    }
    return fields;
}

std::string Unquote(const std::string& text)
{
    const size_t open = text.find('"');
    if (open == std::string::npos)
        return text;
    const size_t close = text.find('"', open + 1);
    return text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

std::string KindExtension(int kind)
{
    int text = 0;
    if (kind == kInvoicingKind || kind == kInvoicingKind2)
        text = 7;
    else if (kind == kPayrollKind)
        text = 8;
    else if (kind == kPaymentsKind)
        text = 10;
    return "." + (text != 0 ? Lower(CDalvoContext::Get().String(text)) : std::string());
}

bool FormatHoldsPath(const std::string& path)
{
    return path.find_first_of("\"\t\r\n") == std::string::npos &&
           platform::Cp1252ToUtf8(platform::Utf8ToCp1252(path)) == path;
}

bool HasExtension(const std::string& path, const std::string& extension)
{
    return path.size() >= extension.size() &&
           SameName(path.substr(path.size() - extension.size()), extension);
}

std::string KindKeyword(int kind)
{
    if (kind == kInvoicingKind || kind == kInvoicingKind2)
        return KeywordText(kKeyEcf);
    if (kind == kPayrollKind)
        return KeywordText(kKeyEcs);
    if (kind == kPaymentsKind)
        return KeywordText(kKeyEcp);
    return std::string();
}

std::string OldSectionPrefix(int kind)
{
    if (kind == kInvoicingKind || kind == kInvoicingKind2)
        return "#FACT-";
    if (kind == kPayrollKind)
        return "#SAL-";
    if (kind == kPaymentsKind)
        return "#XXX-";
    return std::string();
}

}  // namespace dalvo
