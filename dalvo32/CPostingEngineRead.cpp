// Reading the main exchange file (its header: targets, rules, counters) and
// the per-target files (their entries and the grouped entries handed over).
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>

#include "dalvo32/CPostingEngine.h"
#include "dalvo32/ExchangeFormat.h"
#include "dalvo32/Paths.h"
#include "dalvo32/TextLines.h"
#include "dalvo32/WrittenLines.h"
#include "platform/Cp1252.h"

namespace dalvo {

namespace {

    std::vector<std::string> SplitTabs(std::string_view line)
    {
        std::vector<std::string> fields;
        for (size_t start = 0;;) {
            const size_t tab = line.find('\t', start);
            fields.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
            if (tab == std::string_view::npos)
                return fields;
            start = tab + 1;
        }
    }

    std::string Path(const std::string& quoted)
    {
        return platform::Cp1252ToUtf8(Unquote(quoted));
    }

    // The two names are one file: the same text, or the same file on the
    // disk (a volume that ignores case, another spelling of the folder).
    bool OneFile(const std::string& a, const std::string& b)
    {
        struct stat sa { };
        struct stat sb { };
        return a == b || (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
                          sa.st_ino == sb.st_ino);
    }

    // The tabs of a line, counted eight bytes at a time: every line of a
    // year's files is counted when they are read.
    size_t CountTabs(std::string_view line)
    {
        constexpr uint64_t kTabs = 0x0909090909090909u;
        constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7Fu;
        size_t count = 0;
        size_t i = 0;
        for (; i + 8 <= line.size(); i += 8) {
            uint64_t word = 0;
            std::memcpy(&word, line.data() + i, 8);
            const uint64_t x = word ^ kTabs;                          // a zero byte for each tab
            const uint64_t high = ~(((x & kLow) + kLow) | x | kLow);  // the high bit of each
            count += size_t(((high >> 7) * 0x0101010101010101u) >> 56);
        }
        for (; i < line.size(); ++i)
            count += line[i] == '\t' ? 1 : 0;
        return count;
    }

    // An amount field; a computed counterpart's amount stands in parentheses.
    Amount AmountField(const std::string& text)
    {
        return ReadAmount(!text.empty() && text[0] == '(' ? text.substr(1) : text).value;
    }

    void ReadVatField(const std::string& text, CPostingEntry& e)
    {
        e.vatCode = text;
        const size_t last = text.rfind('|');
        if (last != std::string::npos && last + 1 < text.size() &&
            text.substr(0, last).find('|') != std::string::npos) {
            e.vatAmount = ReadAmount(text.substr(last + 1)).value;
            e.vatCode.erase(last + 1);
        }
    }

    void ReadCurrencyField(const std::string& text, CPostingEntry& e)
    {
        e.currencyCode = text;
        const size_t bar = text.rfind('|');
        if (bar != std::string::npos) {
            e.currencyAmount = ReadAmount(text.substr(bar + 1)).value;
            e.currencyCode.erase(bar);
        }
    }

    std::string NoQuotes(std::string text)
    {
        text.erase(std::remove(text.begin(), text.end(), '\''), text.end());
        return text;
    }

    constexpr int32_t kLastCalendarYear = 2099;

    // A day of a target's period as the writer writes it: nothing for a day
    // not known, a day of the calendar, or one past its last year (which
    // reads as not known).
    bool IsWrittenPeriodDay(const std::string& text)
    {
        if (text.empty() || IsWrittenDate(text))
            return true;
        const std::string year = text.size() == 10 ? text.substr(6) : std::string();
        return year.size() == 4 && year.find_first_not_of("0123456789") == std::string::npos &&
               ReadInt(year) > kLastCalendarYear && IsWrittenDate(text.substr(0, 6) + "2096");
    }

    // Series, unique and group numbers are counted on from the highest read,
    // once per entry or series made: a number past half its type's range
    // leaves no sure room for that and is damage.
    bool CountsOn(int32_t n)
    {
        return n < INT32_MAX / 2;
    }

}  // namespace

struct CPostingEngine::ReadState {
    bool mainFile = false;
    bool damaged = false;  // a number the engine cannot count on from
    int32_t series = 0;
    int eccSlot = -1;          // reading the grouped entries of this slot
    bool discard = false;      // an "#ECC" of a slot without file
    bool takenBack = false;    // a series past the last, all of it taken back
    int32_t lastSection = 0;   // the series of the last section of the file's own key
    std::string exchangeName;  // remembered until "#OUTFILE"
    std::string target;
    std::string provisional;
    int32_t lastGroup = 0;
    int32_t targetKey = 0;
    // A per-target file: its own last series, the last series it opened,
    // and whether its header named its accounting file.
    int32_t fileNext = -1;
    int32_t lastSerie = 0;
    bool outfileSeen = false;
    int unknownLine = 0;  // of a mark not of the format, while entries would follow it
    int line = 0;         // the number of the line read
    int damagedLine = 0;  // the line the damage lies in, when not the line read
    int waitingLine = 0;  // of the series' first entry waiting to be handed over
    int seriesLines = 0;  // the series' entry lines
    // The unique numbers of the file's entries and grouped entries.
    std::set<int32_t> uniques;
    std::set<int32_t> groupedUniques;
    ReadPass pass = ReadPass::Whole;
    TargetScan scan;
};

bool CPostingEngine::ReadExchange(const std::string& text, bool mainFile, int32_t targetKey)
{
    if (!mainFile)
        return ReadPerTarget(text, targetKey, ReadPass::Whole);
    if (text.compare(0, 2, "# ") == 0)
        return ReadOldMain(text);
    ReadState st;
    st.mainFile = true;
    return ReadText(text, st);
}

bool CPostingEngine::ReadPerTarget(const std::string& text, int32_t targetKey, ReadPass pass,
                                   TargetScan* scan)
{
    ReadState st;
    st.targetKey = targetKey;
    st.pass = pass;
    // Only files of this format keep their entries' fields where the
    // headers pass looks for them.
    st.scan.settled = m_version == kFormatVersion;
    const bool read = ReadText(text, st);
    if (scan != nullptr)
        *scan = st.scan;
    return read;
}

bool CPostingEngine::ReadText(const std::string& text, ReadState& st)
{
    const bool mainFile = st.mainFile;
    const std::vector<std::string> keywords = Keywords();
    LineReader lines(text);
    std::string_view line;
    int number = 0;
    while (!st.damaged && lines.Next(line)) {
        st.line = ++number;
        if (line.empty())
            continue;
        if (line[0] != '#') {
            // A main file of this version holds no entries: they are its
            // per-target files'.
            if (mainFile && m_version >= kFormatVersion) {
                st.damaged = true;
                break;
            }
            // Entries under a mark the format does not have would be left to
            // the series or section before it: the mark is a changed one.
            if (st.unknownLine > 0) {
                st.damaged = true;
                number = st.unknownLine;
                break;
            }
            ReadEntryLine(line, st);
            continue;
        }
        const size_t tab = line.find('\t');
        const std::string keyword(line.substr(0, tab));
        const std::string rest(tab == std::string::npos ? std::string_view() : line.substr(tab + 1));
        const auto it = std::find(keywords.begin(), keywords.end(), keyword);
        // Other marks are passed over, as files of later versions may have
        // them.
        st.unknownLine = it == keywords.end() && !mainFile ? number : 0;
        if (it != keywords.end())
            ReadHeaderLine(Keyword(it - keywords.begin()), rest, st);
    }
    // A target named without its accounting file would leave its per-target
    // file unread; a per-target file with any text names its own.
    if (!st.damaged &&
        ((mainFile && !(st.exchangeName.empty() && st.target.empty() && st.provisional.empty())) ||
         (!mainFile && m_version >= kVersionOfTargetHeaders && !st.outfileSeen && number > 0)))
        st.damaged = true;
    m_damagedLine = !st.damaged ? 0 : st.damagedLine > 0 ? st.damagedLine : number;
    return !st.damaged;
}

bool CPostingEngine::SameTarget(const std::vector<std::string>& f, int32_t key) const
{
    // Key, period, accounting file and source id as the main file has them;
    // the blocked flag may differ, since a blocked file is not rewritten.
    const auto main = m_outfileFields.find(key);
    if (main == m_outfileFields.end() || f.size() < 5 || ReadInt(f[0]) != key)
        return false;
    const std::vector<std::string>& m = main->second;
    if (m.size() < 5)
        return false;
    for (size_t i = 0; i < 5; ++i) {
        if (f[i] != m[i])
            return false;
    }
    return true;
}

bool CPostingEngine::SectionOfFile(const std::vector<std::string>& f, int32_t targetKey) const
{
    // The key of the file's slot or of a slot sharing its file, with that
    // slot's source id, as the accounting index names them; a series the
    // file has room for. Files with headers of their own give the three
    // numbers as written, the source id last (a title may hold "; ").
    const int owner = SlotOfKey(targetKey);
    const int slot = SlotOfKey(ReadInt(f[0]));
    const CTargetSlot& s = m_slots[size_t(slot)];
    if (!(s.key == ReadInt(f[0]) && s.Defined() && s.exchangeName == m_slots[size_t(owner)].exchangeName))
        return false;
    if (m_version < kVersionOfTargetHeaders)
        return f.size() < 4 || ReadInt(f[3]) == s.sourceId;
    return f.size() >= 4 && f[0] == WriteInt(s.key) && f[1] == WriteInt(ReadInt(f[1])) &&
           f.back() == WriteInt(s.sourceId);
}

bool CPostingEngine::LineAsWritten(std::string_view line, const ReadState& st) const
{
    // A line of the other part lost the series or section line before it.
    if (st.series == 0)
        return false;
    if (st.eccSlot >= 0)
        return IsWrittenAccountingLine(line);
    return IsWrittenSourceLine(line, st.fileNext >= 0 ? st.fileNext : INT32_MAX);
}

bool CPostingEngine::CountUnique(int32_t unique)
{
    // New entries are numbered past every entry read, whatever the main
    // file's counter says: a number given twice would make its file damaged.
    if (!CountsOn(unique))
        return false;
    m_uniqueCounter = std::max(m_uniqueCounter, unique + 1);
    return true;
}

void CPostingEngine::ReadHeaderLine(Keyword keyword, const std::string& rest, ReadState& st)
{
    const std::vector<std::string> f = SplitFields(rest);
    const int32_t n = ReadInt(f[0]);
    if ((keyword == kKeyNext || keyword == kKeySerie || keyword == kKeyUnique) && !CountsOn(n)) {
        st.damaged = true;
        return;
    }
    // A series' or section's line holds its fields only: a control
    // character in it is a line end changed, which would hide the line after
    // it in the title, and the title would be written so into the files.
    if ((keyword == kKeySerie || keyword == kKeyEcc) &&
        std::any_of(rest.begin(), rest.end(), [](char c) { return uint8_t(c) < 0x20 || c == 0x7F; })) {
        st.damaged = true;
        return;
    }
    switch (keyword) {
    case kKeyDalvo:
        // The version line comes first, once, with a version of this format.
        if (st.mainFile && (st.line != 1 || n < kFirstDalvoVersion)) {
            st.damaged = true;
            return;
        }
        if (st.mainFile) {
            m_version = n;
            const size_t dot = f[0].find('.');
            const int32_t minor = dot == std::string::npos ? 0 : ReadInt(f[0].substr(dot + 1));
            m_targetEndLine = n > kFormatVersion || (n == kFormatVersion && minor >= kEndLineMinor);
        }
        break;
    case kKeyNext:
        if (!st.mainFile)
            st.fileNext = n;
        // A pass over the entries alone leaves the counters as they are now.
        if (st.pass == ReadPass::Entries)
            break;
        m_lastSeries = st.mainFile ? n : std::max(m_lastSeries, n);
        m_nextSeries = std::max(m_nextSeries, m_lastSeries + 1);
        break;
    case kKeySerie:
        // A per-target file opens its series in rising order, none past the
        // last one its header counts but one taken back after the document
        // was saved with it, whose lines stay, each marked. (The entries of
        // a file read before are parsed whatever was confirmed since.)
        st.takenBack = !st.mainFile && st.fileNext >= 0 && n > st.fileNext;
        // A main file of an earlier version holding entries opens its series
        // in rising order too: they are written so into per-target files.
        if (n <= st.lastSerie || (st.takenBack && n > m_validSeries && st.pass != ReadPass::Entries)) {
            st.damaged = true;
            return;
        }
        st.lastSerie = n;
        st.series = n;
        st.waitingLine = 0;
        st.seriesLines = 0;
        st.eccSlot = -1;
        st.discard = false;
        if (st.pass == ReadPass::Entries)
            break;
        m_seriesReached = std::max(m_seriesReached, st.mainFile ? 0 : n);
        m_nextSeries = std::max(m_nextSeries, n + 1);
        if (n > 0)
            m_titles[n] = f.size() > 1 ? f[1] : std::string();
        break;
    case kKeyEcc: {
        const int32_t key = n;
        st.series = f.size() > 1 ? ReadInt(f[1]) : 0;
        // The grouped entries of a series follow its entries, once: a
        // section of the file's own key closes the series before it.
        const bool own = key == st.targetKey && m_version >= kVersionOfTargetHeaders;
        if (!st.mainFile && st.targetKey != 0 &&
            (!SectionOfFile(f, st.targetKey) || st.series <= 0 ||
             (st.fileNext >= 0 && st.series > st.fileNext) ||
             (own && (st.series != st.lastSerie || st.series <= st.lastSection)))) {
            st.damaged = true;
            return;
        }
        // Every entry of a series is handed over with it, into a section
        // that follows them: one left waiting before the series' own section
        // was changed, a section without them lost them.
        if (own && m_version >= kFormatVersion && (st.waitingLine > 0 || st.seriesLines == 0)) {
            st.damaged = true;
            st.damagedLine = st.waitingLine;
            return;
        }
        st.lastSection = own ? st.series : st.lastSection;
        st.eccSlot = SlotOfKey(key);
        st.discard = !m_slots[size_t(st.eccSlot)].Defined();
        if (st.pass == ReadPass::Entries)
            break;
        m_seriesReached = std::max(m_seriesReached, st.mainFile ? 0 : st.series);
        if (st.series > 0 && f.size() > 2 && m_titles.count(st.series) == 0)
            m_titles[st.series] = f[2];
        break;
    }
    case kKeyOutfile:
        if (st.mainFile) {
            ReadMainHeaderLine(keyword, f, st);
        } else if (st.targetKey != 0) {
            st.outfileSeen = true;
            st.damaged = !SameTarget(f, st.targetKey);
        }
        break;
    default:
        if (st.mainFile)
            ReadMainHeaderLine(keyword, f, st);
        break;
    }
}

void CPostingEngine::ReadMainHeaderLine(Keyword keyword, const std::vector<std::string>& f, ReadState& st)
{
    const int32_t n = ReadInt(f[0]);
    switch (keyword) {
    case kKeyValid:
        m_validSeries = n;
        break;
    case kKeyUnique:
        m_uniqueCounter = std::max(m_uniqueCounter, n + 1);
        break;
    case kKeySort:
        m_grouping.SetSortKeys(n, f.size() > 1 ? ReadInt(f[1]) : 0, f.size() > 2 ? ReadInt(f[2]) : 0);
        break;
    case kKeyGroup: {
        // Numbers outside 1-50 are not rules of this file.
        if (n < 1 || n > kMaxRules || f.size() < 2)
            break;
        std::vector<std::string> t = SplitTabs(f[1]);
        t.resize(6);
        m_grouping.PutRule(n - 1, CGroupingRule{t[0], t[1], t[2], t[3], t[4], t[5]});
        break;
    }
    case kKeyBackup:
        m_backupPath = platform::Cp1252ToUtf8(f[0]);
        break;
    case kKeyNofutur:
        m_noFutur = true;
        break;
    case kKeyExchange:
        // A per-target file lives beside the main file: a name another
        // system wrote with its drive is that file, never one of the
        // program's current folder.
        if (f.size() > 1)
            st.exchangeName = PathBeside(Path(f[1]), m_exchangePath);
        break;
    case kKeyTarget:
        if (f.size() > 1)
            st.target = Path(f[1]);
        break;
    case kKeyProvfile:
        if (f.size() > 1 && m_version >= 6)
            st.provisional = AbsolutePath(Path(f[1]), m_exchangePath);
        break;
    case kKeyOutfile:
        // A target without its period and file is a damaged line, as is a
        // key below 1 (0 stands for none) or a second target of a key, which
        // names one slot, or a period's day this version does not write. A
        // path naming a folder names no accounting file (nor its index).
        if (f.size() < 4 || ReadInt(f[0]) <= 0 || m_outfileFields.count(ReadInt(f[0])) != 0 ||
            FileNamePart(Path(f[3])).empty() ||
            (m_version >= kFormatVersion && !(IsWrittenPeriodDay(f[1]) && IsWrittenPeriodDay(f[2])))) {
            st.damaged = true;
            break;
        }
        CompleteSlot(f, st);
        st.exchangeName.clear();
        st.target.clear();
        st.provisional.clear();
        break;
    default:
        break;
    }
}

void CPostingEngine::CompleteSlot(const std::vector<std::string>& f, const ReadState& st)
{
    if (f.size() < 4)
        return;
    Day from = 0, to = 0;
    ReadDate(f[1], from);
    ReadDate(f[2], to);
    int place = -1;
    for (int i = 0; i < kSlotCount && place < 0; ++i) {
        const CTargetSlot& s = m_slots[size_t(i)];
        if (!s.Defined() || s.from < from)
            place = i;
    }
    if (place < 0)
        return;
    if (m_slots[size_t(place)].Defined())
        std::rotate(m_slots.begin() + place, m_slots.end() - 1, m_slots.end());
    CTargetSlot& s = m_slots[size_t(place)];
    s = CTargetSlot();
    s.from = from;
    s.to = to;
    s.key = ReadInt(f[0]);
    s.path = AbsolutePath(Path(f[3]), m_exchangePath);
    s.indexName = SetExtension(s.path, ".ecc");
    // A remote target is a plan copy of the work folder: a plain name.
    if (HasExtension(st.target, ".crp") && st.target.find_first_of("/\\") == std::string::npos)
        s.target = st.target;
    // Only an exchange file of this kind is written over; another name read
    // from the file gives way to the default one, as does the main file's
    // own name: written over, it would lose its series.
    const bool own = !st.exchangeName.empty() && HasExtension(st.exchangeName, KindExtension(m_kind)) &&
                     !OneFile(st.exchangeName, m_exchangePath);
    s.exchangeName = own ? st.exchangeName : DefaultExchangeName(s);
    s.sourceId = f.size() > 4 ? ReadInt(f[4]) : 0;
    s.blocked = f.size() > 5 ? ReadInt(f[5]) : 0;
    m_outfileFields[s.key] = f;
    for (int i = 0; i < kSlotCount; ++i) {
        if (i != place && m_slots[size_t(i)].Defined() && m_slots[size_t(i)].exchangeName == s.exchangeName) {
            s.sharesWith = i;
            break;
        }
    }
    // A provisional file stands in for an accounting file that cannot be
    // reached.
    if (s.sharesWith < 0 && !FileNamePart(st.provisional).empty() && !FileExists(s.path) &&
        FileExists(st.provisional)) {
        s.realFile = s.path;
        s.path = st.provisional;
        s.indexName = SetExtension(s.path, ".ecc");
    }
    if (s.sourceId == 0)
        s.sourceId = SourceId(place);
}

void CPostingEngine::ReadEntryLine(std::string_view line, ReadState& st)
{
    const char first = line[0];
    // An accounting line begins with its date: a source line there lost the
    // series line before it.
    if (!st.mainFile && st.eccSlot >= 0 && st.targetKey != 0 && (first == 'v' || first == 'a')) {
        st.damaged = true;
        return;
    }
    // The entries of a per-target file of this format are read as they are
    // written or not at all: no line is passed over or read as another.
    const bool written = st.targetKey != 0 && m_version >= kFormatVersion;
    if (written && !LineAsWritten(line, st)) {
        st.damaged = true;
        return;
    }
    if (st.series == 0 || st.discard || !(first == 'v' || first == 'a' || (first >= '0' && first <= '9')))
        return;
    if (st.takenBack && st.eccSlot < 0 && first != 'a') {
        st.damaged = true;
        return;
    }
    if (st.eccSlot < 0 && first != 'v' && first != 'a' && st.waitingLine == 0)
        st.waitingLine = st.line;
    st.seriesLines += st.eccSlot < 0 ? 1 : 0;
    if (st.pass == ReadPass::Headers) {
        ScanEntryLine(line, st);
        return;
    }
    std::vector<std::string> f = SplitTabs(line);
    auto entry = std::make_unique<CPostingEntry>();
    CPostingEntry& e = *entry;
    std::string date = f[0];
    if (first == 'a') {
        e.annulled = 1;
        date.erase(0, 1);
    } else if (first == 'v') {
        e.transferredSeries = st.series;
        const size_t blank = date.find(' ');
        if (date.size() > 1 && date[1] == '-')
            e.transferredSeries = ReadInt(date.substr(2));
        date = blank == std::string::npos ? date.substr(1) : date.substr(blank + 1);
    }
    f.resize(std::max<size_t>(f.size(), 20));  // every field read below, keys included
    // An entry of this document's files without a day, or handed over in a
    // series before the first, would be written as something else.
    if ((ReadDate(date, e.date) != kDateOk || e.transferredSeries < 0) &&
        (st.mainFile || st.targetKey != 0)) {
        st.damaged = true;
        return;
    }
    e.periodDate = e.date;
    e.debit = f[1];
    e.credit = f[2];
    e.piece = f[3];
    e.label = f[4];
    e.amountText = f[5];
    e.amount = AmountField(f[5]);
    e.series = st.series;
    size_t next = 6;
    const bool accounting = st.eccSlot >= 0;
    if (accounting)
        e.transferredSeries = st.series;
    if (m_version < 4) {
        e.uniqueNumber = m_uniqueCounter++;
    } else if (accounting) {
        e.currencyCode = f[6];
        e.currencyAmount = ReadAmount(f[7]).value;
        e.groupNumber = ReadInt(f[8]);
        e.uniqueNumber = ReadInt(f[13]);
        ReadVatField(f[14], e);
        e.analytic = NoQuotes(f[15]);
        e.periodText = f[17];
        next = 18;
    } else {
        ReadVatField(f[next++], e);
        if (m_version >= 5)
            ReadCurrencyField(f[next++], e);
        if (m_version >= 7)
            e.analytic = NoQuotes(f[next++]);
        if (m_version >= 9)
            e.periodText = f[next++];
        if (m_version >= 8) {
            e.groupNumber = ReadInt(f[next]);
            if (f[next].find('F') != std::string::npos)
                e.counterpartState = kBothSidesRun;
            ++next;
        }
        e.uniqueNumber = ReadInt(f[next++]);
    }
    // Earlier versions kept the amount as the source gave it: it is written
    // again in the form this version writes.
    if (!written && !accounting)
        f[5][0] == '(' ? e.SetCounterpartAmount(e.amount) : e.SetAmount(e.amount);
    e.fullDebit = e.debit;
    e.fullCredit = e.credit;
    e.key1 = uint32_t(std::strtoul(f[next++].c_str(), nullptr, 10));
    e.key2 = uint16_t(ReadInt(f[next++]));
    for (; next < f.size() && e.codeCount < kMaxCodes; ++next) {
        if (!f[next].empty() && f[next].find_first_not_of("-0123456789") == std::string::npos)
            e.codes[size_t(e.codeCount++)] = int16_t(ReadInt(f[next]));
    }
    if (!CountUnique(e.uniqueNumber)) {
        st.damaged = true;
        return;
    }
    // An entry of an earlier version's file of this document is written
    // again in this version's form: one that form cannot hold is damage.
    int32_t lineNumber = 1;
    if (!written && (st.mainFile || st.targetKey != 0) &&
        !(accounting ? IsWrittenAccountingLine(AccountingLine(e, lineNumber))
                     : IsWrittenSourceLine(SourceLine(e), INT32_MAX))) {
        st.damaged = true;
        return;
    }
    if (accounting) {
        CTargetSlot& slot = m_slots[size_t(st.eccSlot)];
        e.targetKey = slot.key;
        if (!st.groupedUniques.insert(e.uniqueNumber).second && written) {
            st.damaged = true;
            return;
        }
        // Found by lookup: a year of grouped entries is read in one pass.
        if (m_groupedRead[slot.key].insert(e.uniqueNumber).second)
            slot.grouped.push_back(std::move(entry));
        return;
    }
    e.targetKey = st.targetKey;
    if (!CountsOn(e.groupNumber)) {
        st.damaged = true;
        return;
    }
    // An entry read twice in a file is damage, or in files of earlier
    // versions read once; another file's entries have numbers of their own.
    if (!st.uniques.insert(e.uniqueNumber).second) {
        st.damaged = written;
        return;
    }
    m_groupCounter = std::max(m_groupCounter, e.groupNumber);
    if (e.groupNumber != st.lastGroup && m_balance == 0)
        ResetPropagation();
    st.lastGroup = e.groupNumber;
    e.runLink = m_lastAppended;
    m_pending.push_back(std::move(entry));
    m_lastAppended = &e;
    Propagate(e);
}

void CPostingEngine::ScanEntryLine(std::string_view line, ReadState& st)
{
    // The grouped entries are left to the text; a source line waiting to be
    // handed over, or a line out of the order unique numbers are given in,
    // needs the file parsed whole.
    TargetScan& scan = st.scan;
    scan.entries = true;
    if (!scan.settled)
        return;
    if (st.eccSlot >= 0) {
        // The unique number is the fourteenth of its eighteen fields.
        size_t at = 0;
        for (int tab = 0; tab < 13; ++tab)
            at = line.find('\t', at) + 1;
        const char* cursor = line.data() + at;
        int32_t unique = 0;
        ReadInt(cursor, line.data() + line.size(), unique);
        if (!CountUnique(unique)) {
            st.damaged = true;
            return;
        }
        scan.settled = unique > scan.lastGroupedUnique;
        scan.lastGroupedUnique = unique;
        return;
    }
    if (line[0] != 'v' && line[0] != 'a') {
        scan.settled = false;
        return;
    }
    if (line[0] == 'a')
        scan.lastAnnulled = std::max(scan.lastAnnulled, st.series);
    // The group number (which later multiple entries count on from) and the
    // unique number are the eleventh and twelfth fields, reached from the
    // end past the keys and codes.
    const size_t tabs = CountTabs(line);
    if (tabs < 13) {
        scan.settled = false;
        return;
    }
    size_t at = line.size();
    for (size_t seen = 0; seen < tabs - 9;)
        seen += line[--at] == '\t' ? 1 : 0;
    const char* cursor = line.data() + at + 1;
    const char* end = line.data() + line.size();
    int32_t group = 0;
    int32_t unique = 0;
    if (!ReadInt(cursor, end, group))
        group = 0;
    cursor = std::find(cursor, end, '\t');
    if (cursor != end && !ReadInt(++cursor, end, unique))
        unique = 0;
    if (!CountsOn(group) || !CountUnique(unique)) {
        st.damaged = true;
        return;
    }
    if (unique <= scan.lastUnique) {
        scan.settled = false;
        return;
    }
    scan.lastUnique = unique;
    m_groupCounter = std::max(m_groupCounter, group);
}

namespace {

    // A number at the cursor, an optional minus first; the cursor passes it.
    bool TakeNumber(const std::string& line, size_t& at, int32_t& n)
    {
        const size_t start = at;
        if (at < line.size() && line[at] == '-')
            ++at;
        const size_t digits = at;
        while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])))
            ++at;
        if (at == digits || at - digits > 9)
            return false;
        n = ReadInt(line.substr(start, at - start));
        return true;
    }

    // One character between numbers: no digit, letter or control character.
    bool Separator(char c)
    {
        return uint8_t(c) >= 0x20 && c != 0x7F && !std::isalnum(static_cast<unsigned char>(c)) && c != '-';
    }

    // The first line of the older main file: "# ", the last series, and from
    // the thirteenth character the three sort keys, each after one
    // character, optionally followed by one character and the series
    // confirmed.
    struct OlderFirstLine {
        int32_t last = 0;
        std::array<int32_t, 3> keys{};
        std::optional<int32_t> valid;
    };

    std::optional<OlderFirstLine> ReadOlderFirstLine(const std::string& line)
    {
        constexpr size_t kKeysAt = 12;
        OlderFirstLine first;
        size_t at = 2;
        if (line.compare(0, at, "# ") != 0 || !TakeNumber(line, at, first.last) || first.last < 0)
            return std::nullopt;
        for (; at < std::min(line.size(), kKeysAt); ++at) {
            if (!Separator(line[at]))
                return std::nullopt;
        }
        if (at >= line.size())
            return first;
        for (size_t k = 0; k < first.keys.size(); ++k) {
            if ((k > 0 && !Separator(line[at++])) || !TakeNumber(line, at, first.keys[k]))
                return std::nullopt;
        }
        if (at < line.size()) {
            int32_t valid = 0;
            if (!Separator(line[at++]) || !TakeNumber(line, at, valid))
                return std::nullopt;
            first.valid = valid;
        }
        return at == line.size() ? std::optional<OlderFirstLine>(first) : std::nullopt;
    }

}  // namespace

bool CPostingEngine::ReadOldMain(const std::string& text)
{
    // "# <last series>", the three sort keys from the thirteenth character
    // (and the confirmed series after them); ">" lines are grouping rules,
    // then "#" lines the accounting files: "#", one character, from, to and
    // the path, separated by blanks. The entries lived in the indexes. A
    // line that does not read whole so is damage: the file is no older main
    // file, and its paths would lead anywhere.
    LineReader lines(text);
    std::string line;
    if (!lines.Next(line))
        return true;
    m_version = 2;
    const std::optional<OlderFirstLine> first = ReadOlderFirstLine(line);
    if (!first || !CountsOn(first->last)) {
        m_damagedLine = 1;
        return false;
    }
    m_lastSeries = first->last;
    m_nextSeries = std::max(m_nextSeries, m_lastSeries + 1);
    m_validSeries = first->valid.value_or(m_lastSeries);
    m_grouping.SetSortKeys(first->keys[0], first->keys[1], first->keys[2]);
    ReadState st;
    st.mainFile = true;
    int rules = 0;
    int32_t key = 0;
    for (int number = 2; lines.Next(line); ++number) {
        if (line.empty())
            continue;
        if (line[0] == '>') {
            if (line.size() > 1 && rules < kMaxRules) {
                std::vector<std::string> t = SplitTabs(line.substr(1));
                t.resize(6);
                m_grouping.PutRule(rules++, CGroupingRule{t[0], t[1], t[2], t[3], t[4], t[5]});
            }
            continue;
        }
        std::string rest = line.size() > 2 && line[0] == '#' ? line.substr(2) : std::string();
        const std::string from = TakeFirstWord(rest);
        const std::string to = TakeFirstWord(rest);
        const size_t start = rest.find_first_not_of(' ');
        const std::string path = start == std::string::npos ? std::string() : rest.substr(start);
        Day day = 0;
        if (ReadDate(from, day) != kDateOk || ReadDate(to, day) != kDateOk || FileNamePart(path).empty()) {
            m_damagedLine = number;
            return false;
        }
        CompleteSlot({WriteInt(++key), from, to, path}, st);
    }
    return true;
}

void CPostingEngine::ReadOldSections(int slotIndex, const std::string& index)
{
    // "#SAL-<series> <path of the main exchange file>", then its entries.
    const std::string prefix = OldSectionPrefix(m_kind);
    if (prefix.empty() || slotIndex < 0 || slotIndex >= kSlotCount || !m_slots[size_t(slotIndex)].Defined())
        return;
    ReadState st;
    LineReader lines(index);
    std::string line;
    while (lines.Next(line)) {
        if (line.empty() || line[0] != '#') {
            if (st.series != 0)
                ReadEntryLine(line, st);
            continue;
        }
        st.series = 0;
        st.eccSlot = -1;
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        const size_t blank = line.find(' ');
        if (blank == std::string::npos ||
            !SameFileName(platform::Cp1252ToUtf8(line.substr(blank + 1)), m_exchangePath))
            continue;
        st.series = ReadInt(line.substr(prefix.size()));
        st.eccSlot = slotIndex;
    }
}

}  // namespace dalvo
