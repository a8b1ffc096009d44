/*
 * Turns the contract file into one text per contract and answers questions about such a text.
 * ParseContractFile feeds each line to a Parser, whose [TREL] section assigns the positions and
 * whose later sections fill them. The helpers below then read number and values back out of the
 * finished text. A position without an entry stays an empty string, so the index in the list is
 * the contract's position less one.
 */
#include "zavbridge/ContractFile.h"

#include <cctype>
#include <climits>
#include <fstream>
#include <sstream>

#include "zavbridge/ZavChanel.h"

namespace zav {

namespace {

    constexpr size_t kMaxLine = 2000;
    constexpr int kMaxContracts = 999;
    const char* const kKeys[] = {"NAME", "CONTRACT", "DTA_OUT", "EZG_OUT", "ESR_IN"};

    std::string Upper(std::string text)
    {
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }

    bool IsBlank(char c)
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    }

    // Digits from position at, saturated at INT_MAX; -1 when there is none.
    int ReadNumber(const std::string& text, size_t at)
    {
        if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
            return -1;
        // The wider type holds INT_MAX * 10 + 9 before the cap is applied; "99999999999" ends as
        // 2147483647.
        long long n = 0;
        for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
            n = std::min<long long>(n * 10 + (text[at] - '0'), INT_MAX);
        return static_cast<int>(n);
    }

    std::string FirstLine(const std::string& text)
    {
        return text.substr(0, text.find('\n'));
    }

    struct Parser {
        enum { kNone = -2, kTrel = -1 };
        std::vector<std::string> contracts;
        int current = kNone;

        void Header(const std::string& key)
        {
            if (key == "[TREL]") {
                current = kTrel;
                return;
            }
            // Only names already given in [TREL] can match, so that section has to come first.
            // Empty positions are gaps and are passed over.
            for (size_t i = 0; i < contracts.size(); ++i) {
                if (!contracts[i].empty() && FirstLine(contracts[i]) == key)
                    current = static_cast<int>(i);  // the last match counts
            }
        }

        void Key(const std::string& key, const std::string& value)
        {
            if (current == kTrel) {
                if (key.compare(0, 2, "BC") != 0)
                    return;
                // "BC12" gives 12; "BC" without a digit gives -1 and is refused below.
                const int n = ReadNumber(key, 2);
                if (n < 1 || n > kMaxContracts)
                    return;
                // BC3 as the first key makes three positions, the first two empty.
                if (static_cast<size_t>(n) > contracts.size())
                    contracts.resize(n);
                // A repeated position starts afresh and loses the key lines gathered for it.
                contracts[n - 1] = "[" + value + "]";
            } else if (current >= 0) {
                // A key that occurs twice is appended twice; ContractValue then finds the first.
                for (const char* k : kKeys) {
                    if (key == k)
                        contracts[current] += "\n" + key + "=" + value;
                }
            }
        }

        void Line(std::string line)
        {
            // This also removes the "\r" of CR LF files, which would otherwise make "1\r" fail the
            // test in ContractAllows.
            while (!line.empty() && IsBlank(line.back()))
                line.pop_back();
            const size_t bracket = line.find(']');
            if (bracket != std::string::npos) {
                Header(Upper(line.substr(0, bracket + 1)));
                return;
            }
            // Only the first "=" splits, so a value may contain more of them.
            const size_t equal = line.find('=');
            if (equal != std::string::npos)
                Key(Upper(line.substr(0, equal)), line.substr(equal + 1));
        }
    };

}  // namespace

std::vector<std::string> ParseContractFile(const std::string& bytes)
{
    Parser parser;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        parser.Line(bytes.substr(start, std::min(end - start, kMaxLine)));
        // Steps on from the real line end, not from the cut, so the rest of a long line is not
        // read as a new one.
        start = end + 1;
    }
    return parser.contracts;
}

void ReadContractFile(ZavChanel& channel)
{
    // Cleared before any return, so a failed read leaves no contracts of an earlier folder.
    channel.contracts.clear();
    if (channel.contractsDir.empty() || channel.contractsDir.front() != '/')
        return;
    std::ifstream in(channel.contractsDir + "/TrelContract.dat", std::ios::binary);
    if (!in)
        return;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    channel.contracts = ParseContractFile(bytes.str());
}

int ContractNumber(const std::string& contract)
{
    size_t at = contract.empty() || contract.front() != '[' ? 0 : 1;
    while (at < contract.size() && (contract[at] == ' ' || contract[at] == '\t'))
        ++at;
    // "[ 12 ABC]" gives 12; "[ABC]" gives -1 from ReadNumber and so 0.
    return std::max(ReadNumber(contract, at), 0);
}

std::string ContractValue(const std::string& contract, const std::string& key)
{
    const std::string prefix = key + "=";
    // Starting at the first newline keeps the section name from being taken for a key line.
    size_t start = contract.find('\n');
    while (start != std::string::npos) {
        ++start;
        const size_t end = contract.find('\n', start);
        const std::string line =
            contract.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The prefix includes the "=", so a longer key with the same beginning does not match.
        if (line.compare(0, prefix.size(), prefix) == 0)
            return line.substr(prefix.size());
        start = end;
    }
    return std::string();
}

bool ContractAllows(const std::string& contract, const std::string& key)
{
    return ContractValue(contract, key) == "1";
}

std::string ContractText(const std::string& contract)
{
    const std::string value = ContractValue(contract, "CONTRACT");
    // "12345 CHF" gives "12345"; without a blank the whole value is returned.
    return value.substr(0, value.find_first_of(" \t\r\n"));
}

}  // namespace zav
