/*
 * Reads a text account plan into a list of nodes for accounts, VAT codes and centres, and checks
 * posting texts against it. Load hands the file to Parse, which fills the nodes section by section
 * and ends with MarkVatCodes, once rates and equivalences are complete. The VAT rates are kept in
 * the shared CDalvoContext, so parsing a plan replaces them for whoever reads them there.
 * AccountStatus and CheckAnalytic then look up the nodes and rewrite their argument to the plan's
 * number; with no plan loaded they just shorten it. ReadPeriod works apart from all this and takes
 * only the two dates.
 */
#include "dalvo32/CAccountPlan.h"

#include <algorithm>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/Numbers.h"
#include "dalvo32/TextLines.h"

namespace dalvo {

namespace {

    // The sections numbered here have no ENTRY nodes, so their values must stay outside the range
    // kAccounts to kCentres that Parse tests.
    constexpr int kNoSection = -1;
    constexpr int kVatRates = 3;
    constexpr int kVatEquivalences = 4;
    constexpr int kLegalRates = 3;
    constexpr Amount kHundred = 100 * kAmountUnit;

    // An unknown name returns the current section, so a foreign BEGIN line neither closes the
    // section nor the entry being read.
    int SectionOf(const std::string& name, int current)
    {
        if (name == "COMPTES")
            return kAccounts;
        if (name == "TVACODES")
            return kVatCodes;
        if (name == "CENTERS")
            return kCentres;
        if (name == "VATRATES")
            return kVatRates;
        if (name == "VATEQUIV")
            return kVatEquivalences;
        return current;
    }

    // Without a plan an account or analytic text loses what follows a blank
    // after its first character ("1000 Caisse" is account 1000).
    void CutAtBlank(std::string& text)
    {
        // The search starts at the second character, so a leading blank is kept; on an empty text
        // it finds nothing.
        const size_t blank = text.find(' ', 1);
        if (blank != std::string::npos)
            text.erase(blank);
    }

    // The blank after the number is required: account 1000 matches "1000 Caisse" but not "10005".
    // The bare "1000" does not match either, so callers compare for equality themselves.
    bool StartsWithNumberAndBlank(const std::string& text, const std::string& number)
    {
        return !number.empty() && text.size() > number.size() &&
               text.compare(0, number.size(), number) == 0 && text[number.size()] == ' ';
    }

    // The rates sorted in: the highest is normal, the lowest reduced, the middle
    // one special.
    void AssignRates(std::vector<VatRate> rates, PlanRates& out)
    {
        // Sorts its own copy, so the caller's list keeps the order of reading. Rates 2.5 and 8
        // give normal 8, reduced 2.5 and an empty special rate; adding 4 makes that the special
        // one.
        std::stable_sort(rates.begin(), rates.end(),
                         [](const VatRate& a, const VatRate& b) { return a.first > b.first; });
        out.normal = rates.size() > 0 ? rates[0] : VatRate();
        out.reduced = rates.size() > 1 ? rates.back() : VatRate();
        out.special = rates.size() > 2 ? rates[1] : VatRate();
    }

    VatRate ReadRateLine(const std::string& line)
    {
        VatRate rate;
        rate.first = ReadAmount(line).value;
        const size_t tab = line.find('\t');
        // A line without a tab gives both halves of the pair the same amount.
        rate.second = tab == std::string::npos ? rate.first : ReadAmount(line.substr(tab + 1)).value;
        return rate;
    }

}  // namespace

bool CAccountPlan::Load(const std::string& path)
{
    const std::optional<std::string> text = ReadWholeFile(path);
    Parse(text.value_or(std::string()));
    // Must follow Parse, which sets the flag to true. An unreadable file is parsed as empty text,
    // so the former nodes and shared rates are gone even when Load returns false.
    m_loaded = text.has_value();
    return m_loaded;
}

void CAccountPlan::Parse(const std::string& text)
{
    *this = CAccountPlan();
    m_loaded = true;
    PlanRates& rates = CDalvoContext::Get().Rates();
    rates = PlanRates();
    std::vector<VatRate> tableRates;  // of a "VATRATES" section
    std::vector<VatRate> codeRates;   // distinct rates of the VAT codes
    int section = kNoSection;
    bool inEntry = false;

    LineReader lines(text);
    std::string line;
    while (lines.Next(line)) {
        const std::optional<KeyValue> kv = SplitKeyValue(line);
        if (!kv) {
            // The keys that follow go to this new node until the next ENTRY, an END or a change of
            // section.
            if (line == "ENTRY" && section >= kAccounts && section <= kCentres) {
                m_nodes.push_back(CPlanNode());
                m_nodes.back().section = section;
                inEntry = true;
            } else if (section == kVatRates && !line.empty()) {
                tableRates.push_back(ReadRateLine(line));
                // Assigned again after each line, so a table of one or two rates also takes
                // effect. The third rate closes the section, and further lines are ignored.
                AssignRates(tableRates, rates);
                if (tableRates.size() == kLegalRates)
                    section = kNoSection;
            } else if (section == kVatEquivalences) {
                std::string rest = line;
                std::string first = TakeFirstWord(rest);
                std::string second = TakeFirstWord(rest);
                if (!first.empty())
                    rates.equivalences.push_back(first + "|" + second);
            }
            continue;
        }
        const std::string& value = kv->value;
        if (kv->key == "DATEBEG") {
            ReadDate(value, m_from);
        } else if (kv->key == "DATEEND") {
            ReadDate(value, m_to);
        } else if (kv->key == "BEGIN") {
            const int next = SectionOf(value, section);
            if (next != section) {
                inEntry = false;
                if (next == kVatRates) {
                    // From here on the table decides: TAUX lines no longer add rates. Rates
                    // already taken from codes stay until the first table line, which replaces all
                    // three.
                    rates.fromCodes = false;
                    tableRates.clear();
                }
            }
            section = next;
        } else if (kv->key == "END") {
            section = kNoSection;
            inEntry = false;
        } else if (inEntry && section >= kAccounts && section <= kCentres) {
            // A node exists here, because inEntry is set only after a push_back and cleared when
            // the node is removed.
            CPlanNode& node = m_nodes.back();
            if (kv->key == "NAME") {
                node.name = value;
            } else if (kv->key == "NUM" && section != kCentres) {
                // A centre takes its number from NUMBER alone; its NUM is ignored.
                node.number = value;
            } else if (kv->key == "NUMBER") {
                // This number marks an entry to drop. Its remaining keys are skipped, as inEntry
                // is now false.
                if (value == "$$$$") {
                    m_nodes.pop_back();
                    inEntry = false;
                } else {
                    node.number = value;
                }
            } else if (kv->key == "STATUS") {
                node.status = ReadInt(value);
            } else if (kv->key == "CAT") {
                node.category = ReadInt(value);
            } else if (kv->key == "TAUX") {
                // The rate's text becomes the number, which MarkVatCodes later reads back as an
                // amount.
                node.number = value;
                const Amount rate = ReadAmount(value).value;
                const bool known = std::any_of(codeRates.begin(), codeRates.end(),
                                               [rate](const VatRate& r) { return r.first == rate; });
                // Only distinct rates above 0 and below 100 count, and the first three found are
                // kept.
                if (rates.fromCodes && rate > 0 && rate < kHundred && !known &&
                    codeRates.size() < kLegalRates) {
                    codeRates.push_back(VatRate{rate, 0});
                    AssignRates(codeRates, rates);
                }
            }
        }
    }
    // Runs after the last line because rates and equivalences may stand below the codes they apply
    // to.
    MarkVatCodes();
}

// Replaces the number of a VAT code by N, R or H when its rate is a legal one: with a normal rate
// of 8, a code at 8 gets the number N. A code at any other rate keeps its number.
void CAccountPlan::MarkVatCodes()
{
    const PlanRates& rates = CDalvoContext::Get().Rates();
    const std::pair<const VatRate*, const char*> legal[] = {
        {&rates.normal, "N"}, {&rates.reduced, "R"}, {&rates.special, "H"}};
    for (CPlanNode& node : m_nodes) {
        if (node.section != kVatCodes)
            continue;
        const Amount rate = ReadAmount(node.number).value;
        const char* mark = nullptr;
        for (const auto& [legalRate, letter] : legal) {
            // A missing legal rate is 0, and without the first test a code at 0 would match it.
            if (legalRate->first > 0 && legalRate->first == rate)
                mark = letter;
        }
        if (mark != nullptr)
            node.number = mark;
        // The bar keeps V1 from matching an equivalence of V10. The prefix is taken before the
        // loop changes the name, so of several equivalences for one code the last wins.
        const std::string prefix = node.name + "|";
        for (const std::string& equivalence : rates.equivalences) {
            if (equivalence.compare(0, prefix.size(), prefix) == 0)
                node.name = equivalence;
        }
    }
}

// Returns true only if both dates were found and valid. A repeated key overrides the earlier one,
// and on failure one of the dates may still be filled in.
bool CAccountPlan::ReadPeriod(const std::string& path, Day& from, Day& to)
{
    from = 0;
    to = 0;
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text)
        return false;
    bool haveFrom = false;
    bool haveTo = false;
    LineReader lines(*text);
    std::string line;
    while (lines.Next(line)) {
        const std::optional<KeyValue> kv = SplitKeyValue(line);
        if (kv && kv->key == "DATEBEG")
            haveFrom = ReadDate(kv->value, from) == kDateOk;
        else if (kv && kv->key == "DATEEND")
            haveTo = ReadDate(kv->value, to) == kDateOk;
    }
    return haveFrom && haveTo;
}

// Returns the low six bits of the status, so 65 gives 1, or kUnknown when no account matches. The
// first match in plan order decides, and "1000 Caisse" is cut to 1000.
int CAccountPlan::AccountStatus(std::string& account) const
{
    if (!m_loaded) {
        CutAtBlank(account);
        return 0;
    }
    if (account.empty() || account == "...")
        return 0;
    for (const CPlanNode& node : m_nodes) {
        if (node.section != kAccounts)
            continue;
        if (node.number == account)
            return node.status & 63;
        if (StartsWithNumberAndBlank(account, node.number)) {
            account = node.number;
            return node.status & 63;
        }
    }
    return kUnknown;
}

// Takes parts separated by bars, each a centre with an optional amount after a colon. With centres
// 10 and 20, "10 Admin:50|20" becomes "10:50|20". The status returned is that of the last part,
// and one unknown part fails the whole text.
int CAccountPlan::CheckAnalytic(std::string& analytic) const
{
    if (!m_loaded) {
        CutAtBlank(analytic);
        return 0;
    }
    if (analytic.empty())
        return 0;
    std::string result;
    int status = 0;
    size_t start = 0;
    // Equality is allowed so that a text ending in a bar still yields its last, empty part, which
    // is looked up like the others.
    while (start <= analytic.size()) {
        size_t bar = analytic.find('|', start);
        const bool last = bar == std::string::npos;
        if (last)
            bar = analytic.size();
        const std::string part = analytic.substr(start, bar - start);
        const size_t colon = part.find(':');
        std::string code = part.substr(0, colon);
        // The rest of the part that follows the centre's number.
        std::string rest = colon == std::string::npos ? std::string() : part.substr(colon);
        if (!last)
            rest += '|';
        if (colon != std::string::npos) {
            std::string amount = part.substr(colon + 1);
            // Apostrophes are removed only from this copy for the test: 1'000.50 passes and keeps
            // its apostrophe in the result, while a sign or a second colon fails.
            amount.erase(std::remove(amount.begin(), amount.end(), '\''), amount.end());
            if (amount.find_first_not_of("0123456789.") != std::string::npos)
                return kUnknown;
        }
        while (!code.empty() && code.back() == ' ')
            code.pop_back();
        bool matched = false;
        for (const CPlanNode& node : m_nodes) {
            if (node.section != kCentres)
                continue;
            const bool byNumber = node.number == code || StartsWithNumberAndBlank(code, node.number);
            // A centre may also be given by name; the result carries its number.
            if (byNumber || node.name == code) {
                result += node.number + rest;
                status = node.status & 63;
                matched = true;
            }
        }
        if (!matched)
            return kUnknown;
        if (last)
            break;
        start = bar + 1;
    }
    // Written only after all parts have matched, so on kUnknown the caller's text is unchanged.
    analytic = result;
    return status;
}

}  // namespace dalvo
