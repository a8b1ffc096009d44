#include "zavbridge/BvrSplitPlan.h"

#include <cctype>
#include <optional>
#include <map>

#include "zavbridge/ZavTime.h"

namespace zav {

namespace {

    // Positions first to last of a record, each a digit or "_".
    std::string Digits(const std::string& line, size_t first, size_t last)
    {
        std::string text;
        for (size_t i = first; i <= last; ++i) {
            const bool digit = i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]));
            text += digit ? line[i] : '_';
        }
        return text;
    }

    long long Cents(const std::string& line)
    {
        const std::string digits = Digits(line, 39, 50);
        if (digits.find('_') != std::string::npos)
            return 0;
        return std::stoll(digits);
    }

    struct Group {
        std::string content;
        int lines = 0;
        std::optional<std::string> prefix;  // common beginning of the references
    };

    std::string PrefixPart(const std::optional<std::string>& prefix)
    {
        std::string common = prefix.value_or(std::string());
        while (!common.empty() && common.back() == '0')
            common.pop_back();
        return common.empty() ? std::string() : " [" + common + "]";
    }

    std::string Counter(int n)
    {
        return n < 2 ? std::string() : " " + std::to_string(n) + "eme";
    }

}  // namespace

std::string FormatCents(long long cents)
{
    const std::string units = std::to_string(cents / 100);
    std::string grouped;
    for (size_t i = 0; i < units.size(); ++i) {
        if (i > 0 && (units.size() - i) % 3 == 0)
            grouped += '\'';
        grouped += units[i];
    }
    const int rest = static_cast<int>(cents % 100);
    return grouped + "." + char('0' + rest / 10) + char('0' + rest % 10);
}

std::vector<BvrFile> PlanBvrSplit(const std::string& bytes,
                                  const std::function<bool(const std::string&)>& taken)
{
    std::vector<BvrFile> files;
    // Per name without its counter, the first counter not yet tried: the
    // counters below it are planned or taken, so each name is tried once.
    std::map<std::string, int> nextCounter;
    Group group;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        const std::string line = bytes.substr(start, end - start);
        start = end;
        group.content += line;
        ++group.lines;
        if (line.compare(0, 3, "999") != 0) {
            const std::string reference = Digits(line, 12, 20);
            if (!group.prefix)
                group.prefix = reference;
            size_t same = 0;
            while (same < group.prefix->size() && (*group.prefix)[same] == reference[same])
                ++same;
            group.prefix->resize(same);
            continue;
        }
        const std::string base = Digits(line, 3, 4) + "-" + Digits(line, 5, 10) + "-" + Digits(line, 11, 11) +
                                 PrefixPart(group.prefix) + "(20" + Digits(line, 63, 64) + "-" +
                                 Digits(line, 65, 66) + "-" + Digits(line, 67, 68);
        int& next = nextCounter.try_emplace(base, 1).first->second;
        for (; next <= kMaxNameTries; ++next) {
            const std::string name = base + Counter(next) + ").v11";
            if (taken(name))
                continue;
            files.push_back(BvrFile{name, group.content, group.lines - 1, Cents(line)});
            ++next;
            break;
        }
        group = Group();
    }
    return files;
}

}  // namespace zav
