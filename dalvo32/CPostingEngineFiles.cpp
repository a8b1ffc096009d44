// Writing the exchange files: the main file, one file per accounting file
// and the accounting indexes, each through a twin that replaces it only
// once every twin was written whole.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <functional>
#include <set>
#include <string_view>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/ExchangeFormat.h"
#include "dalvo32/Paths.h"
#include "dalvo32/PostingTwins.h"
#include "dalvo32/TextLines.h"
#include "dalvo32/WritePoints.h"
#include "kestrom/KestromClock.h"
#include "platform/Cp1252.h"
#include "platform/FileWrite.h"

namespace dalvo {

namespace {

    void Line(std::string& text, const std::string& line)
    {
        text += line;
        text += kLineEnd;
    }

    std::string Quoted(const std::string& path)
    {
        return "\"" + platform::Utf8ToCp1252(path) + "\"";
    }

    std::string Field(int64_t n)
    {
        return "; " + WriteInt(n);
    }

    std::string VatField(const CPostingEntry& e)
    {
        if (e.vatCode.size() > 1 && e.vatCode.back() == '|')
            return e.vatCode + WriteAmount(e.vatAmount);
        return e.vatCode;
    }

    // "d/m/yyyy hh:mm:ss" of the clock.
    std::string DateTimeText(const LocalTime& t)
    {
        char buffer[64];
        snprintf(buffer, sizeof buffer, "%d/%d/%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour, t.minute,
                 t.second);
        return buffer;
    }

    // Writes the bytes from..to of the pieces one after the other.
    bool WritePieces(int fd, const std::array<std::string_view, 3>& pieces, size_t from, size_t to)
    {
        size_t at = 0;
        for (const std::string_view piece : pieces) {
            const size_t begin = std::clamp(from, at, at + piece.size());
            const size_t end = std::clamp(to, at, at + piece.size());
            if (end > begin && !platform::WriteAll(fd, piece.data() + (begin - at), end - begin))
                return false;
            at += piece.size();
        }
        return true;
    }

    // Writes the file's text to a new twin of the path it replaces (the
    // file's, or its link's target), a name of its own beside it (twin receives it, empty when none could be made), flushed
    // to the disk. The entries name employees and their pay: a file made new
    // is as private as a new payroll file.
    bool WriteTwin(const CPostingEngine::FileText& file, const std::string& path, std::string& twin)
    {
        const int fd = CreateTwin(path, twin, platform::PrivateFileMode(path));
        if (fd < 0) {
            twin.clear();
            return false;
        }
        const std::array<std::string_view, 3> pieces = {file.text, file.kept, file.tail};
        const size_t size = file.text.size() + file.kept.size() + file.tail.size();
        bool written = WritePieces(fd, pieces, 0, size / 2);
        WritePoint();
        written = written && WritePieces(fd, pieces, size / 2, size) && fsync(fd) == 0;
        written = close(fd) == 0 && written;
        WritePoint();
        return written;
    }

}  // namespace

std::string CPostingEngine::KindText() const
{
    const int text = m_kind == 1 || m_kind == 4 ? 7 : m_kind == kPayrollKind ? 8 : m_kind == 3 ? 10 : 0;
    return text != 0 ? CDalvoContext::Get().String(text) : std::string();
}

std::string CPostingEngine::HeaderText(int only, int32_t next) const
{
    std::string t;
    Line(t, KeywordText(kKeyDalvo) + "\t" + kVersionField + "\t" + KindText());
    Line(t, "");
    Line(t, KeywordText(kKeyNext) + "\t" + WriteInt(next));
    Line(t, KeywordText(kKeyValid) + "\t" + WriteInt(m_validSeries));
    Line(t, "");
    for (int i = 0; i < kSlotCount; ++i) {
        const CTargetSlot& s = m_slots[size_t(i)];
        if (!s.Defined() || s.sharesWith >= 0 || (only >= 0 && i != only))
            continue;
        const std::string key = WriteInt(s.key);
        Line(t, KeywordText(kKeyExchange) + "\t" + key + "; " +
                    Quoted(RelativePath(s.exchangeName, m_exchangePath)) + Field(s.sourceId));
        if (!s.target.empty())
            Line(t, KeywordText(kKeyTarget) + "\t" + key + "; " + Quoted(s.target) + Field(s.sourceId));
        if (!s.realFile.empty())
            Line(t, KeywordText(kKeyProvfile) + "\t" + key + "; " +
                        Quoted(RelativePath(s.path, m_exchangePath)) + Field(s.sourceId));
        const std::string& real = s.realFile.empty() ? s.path : s.realFile;
        Line(t, KeywordText(kKeyOutfile) + "\t" + key + "; " + DateText(s.from) + "; " + DateText(s.to) +
                    "; " + Quoted(RelativePath(real, m_exchangePath)) + Field(s.sourceId) + Field(s.blocked));
    }
    Line(t, "");
    Line(t, KeywordText(kKeyUnique) + "\t" + WriteInt(m_uniqueCounter));
    Line(t, "");
    if (only < 0) {
        Line(t, KeywordText(kKeySort) + "\t" + WriteInt(m_grouping.SortKey(0)) +
                    Field(m_grouping.SortKey(1)) + Field(m_grouping.SortKey(2)));
        for (int i = 0; i < m_grouping.Count(); ++i) {
            const CGroupingRule& r = *m_grouping.Rule(i);
            Line(t, KeywordText(kKeyGroup) + "\t" + WriteInt(i + 1) + "; " + r.period + "\t" + r.debit +
                        "\t" + r.credit + "\t" + r.piece + "\t" + r.labelPattern + "\t" + r.label);
        }
    }
    Line(t, m_backupPath.empty() ? std::string()
                                 : KeywordText(kKeyBackup) + "\t" + platform::Utf8ToCp1252(m_backupPath));
    return t;
}

std::string CPostingEngine::MainFileText(int32_t next) const
{
    std::string t = HeaderText(-1, next);
    Line(t, "");
    Line(t, KeywordText(kKeyEnd));
    if (m_noFutur)
        Line(t, KeywordText(kKeyNofutur));
    return t;
}

std::string CPostingEngine::SourceLine(const CPostingEntry& e) const
{
    std::string t;
    if (e.annulled)
        t += "a";
    else if (e.transferredSeries != 0)
        t += "v-" + WriteInt(e.transferredSeries) + " ";
    t += DateText(e.date) + "\t" + e.debit + "\t" + e.credit + "\t" + e.piece + "\t" + e.label + "\t" +
         e.amountText + "\t" + VatField(e) + "\t" + e.currencyCode;
    if (e.currencyAmount > 0)
        t += "|" + WriteAmount(e.currencyAmount);
    t += "\t" + e.analytic + "\t" + e.periodText + "\t" + WriteInt(e.groupNumber) +
         (e.counterpartState == kBothSidesRun ? "F" : "") + "\t" + WriteInt(e.uniqueNumber) + "\t" +
         WriteInt(e.key1) + "\t" + WriteInt(e.key2);
    for (int i = 0; i < e.codeCount; ++i)
        t += "\t" + WriteInt(e.codes[size_t(i)]);
    return t;
}

std::string CPostingEngine::AccountingLine(const CPostingEntry& e, int32_t& lineNumber) const
{
    const bool multiple = e.debit == "..." || e.credit == "...";
    const Day date = m_kind == kPayrollKind ? e.date : e.periodDate;
    std::string t = DateText(date) + "\t" + e.debit + "\t" + e.credit + "\t" + e.piece + "\t" + e.label +
                    "\t" + WriteAmount(e.amount) + "\t" + e.currencyCode + "\t" +
                    WriteAmount(e.currencyAmount) + "\t" + (multiple ? WriteInt(lineNumber) : std::string()) +
                    "\t0\t0\t0\t\t" + WriteInt(e.uniqueNumber) + "\t" + VatField(e) + "\t" + e.analytic +
                    "\t\t" + e.periodText;
    if (e.counterpartState != 0)
        ++lineNumber;
    return t;
}

void CPostingEngine::SectionsText(int slot, int32_t upTo, std::set<int32_t>& written, std::string& t) const
{
    const CTargetSlot& s = m_slots[size_t(slot)];
    for (const auto& g : s.grouped) {
        const int32_t series = g->transferredSeries;
        if (series == 0 || series > upTo || written.count(series) != 0)
            continue;
        written.insert(series);
        bool any = false;
        std::string lines;
        int32_t lineNumber = 1;
        for (const auto& e : s.grouped) {
            if (e->transferredSeries == series && !e->annulled) {
                Line(lines, AccountingLine(*e, lineNumber));
                ++m_targetLinesFormatted;
                any = true;
            }
        }
        if (!any)
            continue;
        Line(t, "");
        Line(t, KeywordText(kKeyEcc) + "\t" + WriteInt(s.key) + Field(series) + "; " + Title(series) +
                    Field(s.sourceId));
        t += lines;
    }
}

std::string CPostingEngine::TargetFileText(int slot, int32_t next, bool whole)
{
    FileText file = TargetFile(slot, next, whole);
    file.text.reserve(file.text.size() + file.kept.size() + file.tail.size());
    file.text.append(file.kept);
    file.text += file.tail;
    return std::move(file.text);
}

CPostingEngine::FileText CPostingEngine::TargetFile(int slot, int32_t next, bool whole)
{
    if (whole || !KeptTextsFit())
        ReadKeptSeries();
    const CTargetSlot& s = m_slots[size_t(slot)];
    FileText file{s.exchangeName, HeaderText(slot, next)};
    std::string& t = file.tail;
    // A posting adds series: the earlier ones are written as they were read
    // when nothing of them changed, between the header and the series
    // added, so the cost follows what was added.
    int32_t firstNew = 0;
    std::set<int32_t> written;
    const auto read = m_readTargets.find(s.exchangeName);
    if (!whole && read != m_readTargets.end() &&
        (!read->second.parsed ||
         TargetDigest(slot, read->second.firstNew, m_validSeries) == read->second.digest)) {
        const ReadTarget& kept = read->second;
        firstNew = kept.firstNew;
        file.kept = std::string_view(kept.text).substr(kept.start, kept.stop - kept.start);
        for (const auto& g : s.grouped) {
            if (g->transferredSeries < firstNew)
                written.insert(g->transferredSeries);
        }
    }
    std::vector<int32_t> order;
    for (const auto& e : m_pending) {
        if (e->series >= firstNew && SlotOfKey(e->targetKey) == slot &&
            std::find(order.begin(), order.end(), e->series) == order.end())
            order.push_back(e->series);
    }
    for (int32_t series : order) {
        SectionsText(slot, series - 1, written, t);
        std::string lines;
        for (const auto& e : m_pending) {
            if (e->series != series || SlotOfKey(e->targetKey) != slot)
                continue;
            if (e->annulled && e->series > m_validSeries)
                continue;
            Line(lines, SourceLine(*e));
            ++m_targetLinesFormatted;
        }
        if (lines.empty())
            continue;
        Line(t, "");
        Line(t, KeywordText(kKeySerie) + "\t" + WriteInt(series) + "; " + Title(series));
        t += lines;
    }
    SectionsText(slot, INT32_MAX, written, t);
    return file;
}

bool CPostingEngine::SeriesRange(const std::string& text, size_t& start, size_t& stop) const
{
    // Only a file this version wrote has the text it would write again: its
    // version line, and its last line ended.
    const std::string first = KeywordText(kKeyDalvo) + "\t" + kVersionField + "\t" + KindText() + kLineEnd;
    const std::string lineEnd = kLineEnd;
    if (text.compare(0, first.size(), first) != 0 || text.size() < first.size() + lineEnd.size() ||
        text.compare(text.size() - lineEnd.size(), lineEnd.size(), lineEnd) != 0)
        return false;
    const std::string blank = lineEnd + kLineEnd;
    start = std::min(text.find(blank + KeywordText(kKeySerie) + "\t"),
                     text.find(blank + KeywordText(kKeyEcc) + "\t"));
    // A file written as version 9.2 ended with an empty line and "#END",
    // which are left out.
    const std::string end = lineEnd + KeywordText(kKeyEnd) + kLineEnd;
    stop = text.size();
    if (stop >= end.size() && text.compare(stop - end.size(), end.size(), end) == 0)
        stop -= end.size();
    if (start == std::string::npos || start + 2 > stop)
        return false;
    start += 2;
    return true;
}

bool CPostingEngine::KeepReadTarget(int slot, std::string&& text, bool parsed)
{
    size_t start = 0, stop = 0;
    if (!SeriesRange(text, start, stop))
        return false;
    const CTargetSlot& s = m_slots[size_t(slot)];
    ReadTarget& read = m_readTargets[s.exchangeName];
    read.text = std::move(text);
    read.start = start;
    read.stop = stop;
    read.firstNew = m_nextSeries;
    read.parsed = parsed;
    read.key = s.key;
    read.validSeries = m_validSeries;
    if (parsed)
        read.digest = TargetDigest(slot, read.firstNew, m_validSeries);
    return true;
}

bool CPostingEngine::KeptTextsFit() const
{
    for (const std::string& name : m_keptUnread) {
        const auto writes = [&](const CTargetSlot& s) {
            return s.Defined() && s.sharesWith < 0 && !s.blocked && s.exchangeName == name;
        };
        if (std::none_of(m_slots.begin(), m_slots.end(), writes) ||
            m_readTargets.at(name).lastAnnulled > m_validSeries)
            return false;
    }
    return true;
}

void CPostingEngine::ReadKeptSeries()
{
    if (m_keptUnread.empty())
        return;
    // The entries read go before those written since, and the grouped ones
    // before those handed over since, as when File read them.
    std::vector<std::unique_ptr<CPostingEntry>> written;
    written.swap(m_pending);
    std::array<std::vector<std::unique_ptr<CPostingEntry>>, kSlotCount> handed;
    for (int i = 0; i < kSlotCount; ++i)
        handed[size_t(i)].swap(m_slots[size_t(i)].grouped);
    const Propagation now{m_balance, m_debitRun, m_creditRun, m_lastAppended};
    m_balance = m_readPropagation.balance;
    m_debitRun = m_readPropagation.debitRun;
    m_creditRun = m_readPropagation.creditRun;
    m_lastAppended = m_readPropagation.last;
    std::vector<std::string> kept;
    kept.swap(m_keptUnread);
    // File checked them; the slots they name stay as they were until then.
    for (const std::string& name : kept) {
        const ReadTarget& read = m_readTargets.at(name);
        ReadPerTarget(read.text, read.key, ReadPass::Entries);
    }
    for (const std::string& name : kept) {
        ReadTarget& read = m_readTargets.at(name);
        read.digest = TargetDigest(SlotOfKey(read.key), read.firstNew, read.validSeries);
        read.parsed = true;
    }
    for (auto& e : written)
        m_pending.push_back(std::move(e));
    for (int i = 0; i < kSlotCount; ++i) {
        for (auto& g : handed[size_t(i)])
            m_slots[size_t(i)].grouped.push_back(std::move(g));
    }
    m_balance = now.balance;
    m_debitRun = now.debitRun;
    m_creditRun = now.creditRun;
    m_lastAppended = now.last;
}

namespace {

    // A hash of the fields, each string with its length.
    class Digest {
    public:
        void Add(const std::string& text)
        {
            Add(int64_t(text.size()));
            Add(int64_t(std::hash<std::string_view>{}(text)));
        }
        void Add(int64_t number)
        {
            m_value = (m_value ^ uint64_t(number)) * 0x9E3779B97F4A7C15u;
            m_value ^= m_value >> 29;
        }
        // What a source line of the entry writes, and what places it.
        void AddSource(const CPostingEntry& e)
        {
            AddTexts(e);
            for (const int64_t number :
                 {int64_t(e.amount), int64_t(e.date), int64_t(e.key1), int64_t(e.key2), int64_t(e.codeCount),
                  int64_t(e.series), int64_t(e.targetKey), int64_t(e.counterpartState == kBothSidesRun)})
                Add(number);
            for (int i = 0; i < e.codeCount && i < kMaxCodes; ++i)
                Add(int64_t(e.codes[size_t(i)]));
        }
        // What an accounting line of the grouped entry writes.
        void AddAccounting(const CPostingEntry& e, bool periodDate)
        {
            AddTexts(e);
            for (const int64_t number : {int64_t(e.amount), int64_t(periodDate ? e.periodDate : e.date),
                                         int64_t(e.counterpartState)})
                Add(number);
        }
        uint64_t Value() const { return m_value; }

    private:
        void AddTexts(const CPostingEntry& e)
        {
            for (const std::string* text : {&e.debit, &e.credit, &e.piece, &e.label, &e.amountText,
                                            &e.vatCode, &e.currencyCode, &e.analytic, &e.periodText})
                Add(*text);
            for (const int64_t number :
                 {int64_t(e.vatAmount), int64_t(e.transferredSeries), int64_t(e.groupNumber),
                  int64_t(e.uniqueNumber), int64_t(e.currencyAmount), int64_t(e.annulled)})
                Add(number);
        }
        uint64_t m_value = 0xCBF29CE484222325u;
    };

}  // namespace

uint64_t CPostingEngine::TargetDigest(int slot, int32_t firstNew, int32_t validSeries) const
{
    const CTargetSlot& s = m_slots[size_t(slot)];
    Digest d;
    for (const int64_t number :
         {int64_t(m_version), int64_t(m_kind), int64_t(s.key), int64_t(s.sourceId), int64_t(firstNew)})
        d.Add(number);
    for (const auto& [series, title] : m_titles) {
        if (series < firstNew) {
            d.Add(int64_t(series));
            d.Add(title);
        }
    }
    for (const auto& e : m_pending) {
        if (e->series < firstNew && SlotOfKey(e->targetKey) == slot) {
            d.AddSource(*e);
            d.Add(int64_t(e->annulled && e->series > validSeries));  // not written
        }
    }
    d.Add(int64_t(-1));
    for (const auto& g : s.grouped) {
        if (g->transferredSeries < firstNew)
            d.AddAccounting(*g, m_kind != kPayrollKind);
    }
    return d.Value();
}

std::string CPostingEngine::Title(int32_t series) const
{
    const auto it = m_titles.find(series);
    return it == m_titles.end() ? std::string() : it->second;
}

std::string CPostingEngine::IndexedExchangeName(const CTargetSlot& s) const
{
    return s.target.empty() ? RelativePath(s.exchangeName, s.path) : FileNamePart(s.exchangeName);
}

std::string CPostingEngine::IndexText(int slot, const std::string& old, bool withOwn) const
{
    const CTargetSlot& s = m_slots[size_t(slot)];
    const std::string keyword = KindKeyword(m_kind);
    const std::string ownName = IndexedExchangeName(s);
    std::string fresh = keyword + "\t" + WriteInt(s.key) + "; " + DateTimeText(KestromClock::Now()) + "; " +
                        Quoted(ownName) + Field(s.sourceId) + kLineEnd;
    if (!m_backupPath.empty())
        fresh += KeywordText(kKeyBackup) + "\t" + platform::Utf8ToCp1252(m_backupPath) + kLineEnd;
    fresh += kLineEnd;

    std::string t;
    Line(t, KeywordText(kKeyDalvo) + "\t" + kIndexVersionField + "\tECC");
    Line(t, "");
    bool freshWritten = false;
    bool dropping = false;     // the lines under a dropped section
    bool droppingOld = false;  // the entries under this source's older section
    const std::string oldPrefix = OldSectionPrefix(m_kind);
    LineReader lines(old);
    std::string line;
    while (lines.Next(line)) {
        if (line.compare(0, KeywordText(kKeyDalvo).size(), KeywordText(kKeyDalvo)) == 0)
            continue;
        if (line == KeywordText(kKeyEnd))
            break;
        if (!line.empty() && line[0] == '#') {
            const size_t blank = line.find(' ');
            droppingOld = !oldPrefix.empty() && line.compare(0, oldPrefix.size(), oldPrefix) == 0 &&
                          blank != std::string::npos &&
                          SameFileName(platform::Cp1252ToUtf8(line.substr(blank + 1)), m_exchangePath);
        }
        if (droppingOld)
            continue;
        if (!keyword.empty() && line.compare(0, keyword.size() + 1, keyword + "\t") == 0) {
            const std::vector<std::string> f = SplitFields(line.substr(keyword.size() + 1));
            const bool ours = f.size() > 3 && ReadInt(f[3]) == s.sourceId;
            const bool sameName =
                f.size() > 2 && SameName(Unquote(f[2]), platform::Utf8ToCp1252(ownName)) && !ours;
            if (ours || sameName) {
                if (ours && !freshWritten && withOwn) {
                    t += fresh;
                    freshWritten = true;
                }
                dropping = true;
                continue;
            }
        }
        if (dropping && (line.compare(0, KeywordText(kKeyBackup).size(), KeywordText(kKeyBackup)) == 0 ||
                         line.compare(0, KeywordText(kKeyPath).size(), KeywordText(kKeyPath)) == 0))
            continue;
        dropping = false;
        if (line.empty() && t.size() >= 4 && t.compare(t.size() - 4, 4, "\r\n\r\n") == 0)
            continue;  // runs of empty lines are kept to one
        Line(t, line);
    }
    if (!freshWritten && withOwn)
        t += fresh;
    if (t.size() < 4 || t.compare(t.size() - 4, 4, "\r\n\r\n") != 0)
        Line(t, "");
    Line(t, KeywordText(kKeyEnd));
    return t;
}

bool CPostingEngine::WriteState(bool whole, int32_t next)
{
    // Every file goes to its twin first; the twins replace the files only
    // when all of them were written.
    std::vector<FileText> files;
    std::vector<std::string> written;
    if (whole) {
        for (int i = 0; i < kSlotCount; ++i) {
            const CTargetSlot& s = m_slots[size_t(i)];
            if (!s.Defined() || s.sharesWith >= 0 || s.blocked)
                continue;
            // A per-target file this operation did not read holds series it
            // does not know: it is never written over.
            if (m_targetsRead.count(s.exchangeName) == 0 && FileExists(s.exchangeName)) {
                Damaged(s.exchangeName);
                return false;
            }
            files.push_back(TargetFile(i, next));
            written.push_back(s.exchangeName);
        }
    }
    files.push_back({m_exchangePath, MainFileText(next)});
    if (whole) {
        for (int i = 0; i < kSlotCount; ++i) {
            const CTargetSlot& s = m_slots[size_t(i)];
            if (!s.Defined() || s.blocked || s.acceptedMissing || s.sharesWith >= 0)
                continue;
            const std::string index = IndexPath(s);
            files.push_back({index, IndexText(i, ReadTextFile(index).value_or(std::string()))});
        }
    }
    if (!WriteFiles(files))
        return false;
    // The per-target files written hold what this operation holds: its
    // next write (the posting after the open asked for the accounting file)
    // writes them again.
    m_targetsRead.insert(written.begin(), written.end());
    return true;
}

void CPostingEngine::RemoveLeftoverTwins() const
{
    // The main file's twin goes last: while it is there, the next operation
    // judges the rest by it.
    std::vector<std::string> paths;
    for (const CTargetSlot& s : m_slots) {
        if (s.Defined() && !s.acceptedMissing)
            paths.push_back(IndexPath(s));
    }
    for (const CTargetSlot& s : m_slots) {
        if (s.Defined())
            paths.push_back(s.exchangeName);
    }
    paths.insert(paths.end(), m_leftoverPaths.begin(), m_leftoverPaths.end());
    RemoveLeftoverTwins(paths);
    // A posting that took an accounting file the main file does not name
    // yet wrote a per-target file of the default name.
    const std::string name = FileNamePart(m_exchangePath);
    if (name.size() > 4) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        RemoveLeftoverTwinsOfNames(FolderOf(m_exchangePath), name.substr(0, name.size() - 4) + " (",
                                   ")" + name.substr(name.size() - 4), now);
    }
    RemoveLeftoverTwins({m_exchangePath});
}

void CPostingEngine::RemoveLeftoverTwins(const std::vector<std::string>& paths) const
{
    // The locks of the files are held: a twin written before was left by an
    // operation that stopped.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::set<std::string> done;
    for (const std::string& path : paths) {
        if (!done.insert(path).second)
            continue;
        if (const std::string written = WrittenPath(path); !written.empty())
            dalvo::RemoveLeftoverTwins(written, now);
    }
}

bool CPostingEngine::WriteFiles(const std::vector<FileText>& files)
{
    bool ok = true;
    std::vector<std::string> twins, written;
    std::string failed;
    for (const FileText& file : files) {
        std::string twin;
        written.push_back(WrittenPath(file.path));
        if (ok && (written.back().empty() || !WriteTwin(file, written.back(), twin))) {
            ok = false;
            failed = file.path;
        }
        if (!twin.empty())
            twins.push_back(twin);
    }
    // The per-target files go first, then the main file, then the indexes:
    // a set cut short by a crash is brought in line by the next File.
    size_t renamed = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        if (ok && rename(twins[renamed].c_str(), written[i].c_str()) != 0) {
            ok = false;
            failed = files[i].path;
        }
        renamed += ok ? 1 : 0;
        WritePoint();
    }
    if (!ok) {
        // A name renamed away may already be another writer's twin.
        for (size_t i = renamed; i < twins.size(); ++i)
            unlink(twins[i].c_str());
        // The message names the file that could not be written.
        if (!m_controlMode)
            Damaged(failed);
        m_status = kFileFailure;
    }
    return ok;
}

}  // namespace dalvo
