// The posting run: opening a source's exchange files, finding the
// accounting file of a date, and closing the entries written into a series.
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>

#include "dalvo32/CComptaFileState.h"
#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/CPostingErrorsState.h"
#include "dalvo32/CPostingInfoState.h"
#include "dalvo32/CPostingState.h"
#include "dalvo32/CWarningState.h"
#include "dalvo32/Paths.h"
#include "dalvo32/TextLines.h"
#include "kestrom/KestromClock.h"
#include "kestrom/RegistryStrings.h"
#include "platform/Cp1252.h"
#include "platform/FileWrite.h"

namespace dalvo {

namespace {

    constexpr int kFileError = 1005;
    constexpr int kFileMissing = 2008;
    constexpr int kFileChosenMissing = 2009;
    constexpr int kFileConfirm = 2006;
    constexpr int kQuietBit = 16;
    constexpr int kOpenAccountingFirst = 2019;
    constexpr int kNoAccountingFile = 2018;
    constexpr int kEarlierPostings = 2015;
    constexpr int kIndexInUse = 2030;
    constexpr int kNewTarget = 2010;
    constexpr int kEntriesWaitForFile = 2031;
    constexpr int kDamagedLine = 1021;
    constexpr int kFolderMissing = 2035;

    bool IsEntryError(int status)
    {
        return (status >= 3 && status <= 6) ||
               (status >= 1001 && status <= 1018 && status != kFileError && status != 1008);
    }

}  // namespace

std::string CPostingEngine::DefaultExchangeName(const CTargetSlot& slot) const
{
    const size_t cut = m_exchangePath.size() >= 4 ? m_exchangePath.size() - 4 : 0;
    return m_exchangePath.substr(0, cut) + " (" + DateText(slot.from, '-') + " ~ " + DateText(slot.to, '-') +
           ")" + m_exchangePath.substr(cut);
}

int32_t CPostingEngine::SourceId(int slot) const
{
    const LocalTime now = KestromClock::Now();
    std::tm t{};
    t.tm_year = now.year - 1900;
    t.tm_mon = now.month - 1;
    t.tm_mday = now.day;
    t.tm_hour = now.hour;
    t.tm_min = now.minute;
    t.tm_sec = now.second;
    const int64_t seconds = int64_t(timegm(&t));
    int32_t candidate = int32_t((uint32_t(m_kind) << 28) | (uint32_t(seconds) & 0x0FFFFFFFu));
    const std::string keyword = KindKeyword(m_kind);
    const std::string index = ReadWholeFile(IndexPath(m_slots[size_t(slot)])).value_or(std::string());
    LineReader lines(index);
    std::string line;
    while (!keyword.empty() && lines.Next(line)) {
        if (line.compare(0, keyword.size() + 1, keyword + "\t") != 0)
            continue;
        const std::vector<std::string> f = SplitFields(line.substr(keyword.size() + 1));
        const int32_t id = f.size() > 3 ? ReadInt(f[3]) : 0;
        if (id == candidate)
            ++candidate;
        if (id != 0 && f.size() > 2 && SameFileName(platform::Cp1252ToUtf8(Unquote(f[2])), m_exchangePath))
            candidate = id;
    }
    for (bool used = true; used;) {
        used = false;
        for (int i = 0; i < kSlotCount; ++i) {
            if (i != slot && m_slots[size_t(i)].Defined() && m_slots[size_t(i)].sourceId == candidate) {
                ++candidate;
                used = true;
            }
        }
    }
    return candidate;
}

int CPostingEngine::FindFile(int slotIndex, Day date, int messageId, bool fileMissing, bool acceptMissing)
{
    CTargetSlot& slot = m_slots[size_t(slotIndex)];
    if (slot.acceptedMissing)
        return kDone;
    CDalvoContext& app = CDalvoContext::Get();
    if (app.SuiteMode())
        return FindSuiteFile(slotIndex, date);
    CComptaFileState st;
    if (messageId != 0) {
        const int text = messageId == kFileConfirm && fileMissing ? kFileMissing : messageId;
        st.message = platform::FillArguments(
            app.String(text), {platform::Utf8ToCp1252(FileNamePart(slot.path)),
                               platform::Utf8ToCp1252(FileNamePart(slot.indexName)), DateText(date)});
    }
    st.file = slot.path;
    st.from = slot.from;
    st.to = slot.to;
    st.entryDate = date;
    st.remote = !slot.target.empty();
    st.remoteSettings = WorkFolder();
    if (messageId == kNewTarget && !slot.Defined())
        ProposeNewFile(slotIndex, date, st);
    if (platform::Ui().RunDialog(CComptaFileState::kTemplate, st) != platform::kOk) {
        if (m_quiet)
            return kDone;
        return kCancelled;
    }
    slot.from = st.from;
    slot.to = st.to;
    if (st.remote)
        return ChooseRemote(slotIndex, st.file);
    std::string name = st.file;
    if (name.find(".kvl") == std::string::npos && (name.empty() || name.back() != '+'))
        name = SetExtension(name, ".cre");
    bool missing = !FileExists(name);
    while (missing && !acceptMissing && !m_quiet) {
        CComptaFileState again;
        again.message = app.String(kFileChosenMissing);
        again.file = name;
        again.from = slot.from;
        again.to = slot.to;
        again.entryDate = date;
        again.offerContinue = true;
        if (platform::Ui().RunDialog(CComptaFileState::kTemplate, again) != platform::kOk)
            return kCancelled;
        if (again.continueMissing)
            break;
        name = again.file;
        missing = !FileExists(name);
    }
    if (!FormatHoldsPath(name)) {
        app.Message(kFileError, {}, platform::Buttons::Ok, platform::Icon::Error);
        return kFileFailure;
    }
    // Entries cannot wait for a file whose folder is not there: its index
    // lives beside it.
    if (missing && !FileExists(FolderOf(name)))
        return FolderMissing(FolderOf(name));
    if (missing && !m_quiet)
        app.Message(kEntriesWaitForFile, {platform::Utf8ToCp1252(FileNamePart(name))}, platform::Buttons::Ok,
                    platform::Icon::Information);
    if (st.provisional)
        slot.realFile = slot.path;
    TakeFile(slotIndex, name, missing);
    if (!LockIndex(slotIndex))
        return kFileFailure;
    // The twins a posting into that file stopped before its renames left.
    RemoveLeftoverTwins({IndexPath(slot), slot.exchangeName});
    return kDone;
}

bool CPostingEngine::NotMadeYet(const CTargetSlot& slot) const
{
    // An accounting file that ever took postings left its index beside it; a
    // folder that is gone (a medium not mounted) is asked about, as is a file
    // of another system, whatever its drive's form.
    struct stat st { };
    const std::string folder = FolderOf(slot.path);
    return slot.target.empty() && !ForeignPath(slot.path) &&
           stat(folder.empty() ? "." : folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           !FileExists(slot.indexName);
}

void CPostingEngine::ProposeNewFile(int slotIndex, Day date, CComptaFileState& st) const
{
    // The newest accounting file known, with the year in its name moved
    // towards the date, and the year after its period.
    const auto newest = std::find_if(m_slots.begin(), m_slots.end(), [&](const CTargetSlot& s) {
        return &s != &m_slots[size_t(slotIndex)] && s.Defined() && FileExists(s.path);
    });
    if (newest == m_slots.end())
        return;
    st.file = ShiftYear(newest->path, date < newest->from ? -1 : 0);
    st.remote = !newest->target.empty();
    if (newest->to == 0 || newest->to >= date)
        return;
    const auto yearFrom = [](Day from) {
        int y = 0, m = 0, d = 0;
        DateFromDay(from, y, m, d);
        Day next = 0;
        DayFromDate(y + 1, m, std::min(d, DaysInMonth(y + 1, m)), next);
        return next - 1;
    };
    st.from = newest->to + 1;
    st.to = yearFrom(st.from);
    while (st.to < date) {
        st.from = st.to + 1;
        st.to = yearFrom(st.from);
    }
}

void CPostingEngine::TakeFile(int slotIndex, const std::string& name, bool missing)
{
    // The slot's per-target file may change: its series are parsed first.
    ReadKeptSeries();
    CTargetSlot& slot = m_slots[size_t(slotIndex)];
    slot.path = name;
    slot.indexName = SetExtension(name, ".ecc");
    slot.acceptedMissing = missing ? 1 : 0;
    slot.exchangeName = DefaultExchangeName(slot);
    if (slot.sourceId == 0)
        slot.sourceId = SourceId(slotIndex);
}

int CPostingEngine::s_lockWait = 5000;

namespace {

    // The locks of the indexes the process holds: engines of one process
    // share them; only other programs wait.
    std::map<std::string, std::weak_ptr<platform::FileLock>>& HeldLocks()
    {
        static std::map<std::string, std::weak_ptr<platform::FileLock>> held;
        return held;
    }

    // The lock of the index, held by the process or taken now, waiting the
    // time given. Its name tells which accounting file is posted into: as
    // private as the files posted.
    std::shared_ptr<platform::FileLock> IndexLock(const std::string& index, platform::FileLock::Wait wait,
                                                  int waitMilliseconds)
    {
        std::shared_ptr<platform::FileLock> lock = HeldLocks()[index].lock();
        const std::string lockPath = index + ".lock";
        if (!lock)
            lock =
                std::make_shared<platform::FileLock>(lockPath, wait, platform::FileLock::Release::Remove,
                                                     waitMilliseconds, platform::PrivateFileMode(lockPath));
        return lock;
    }

}  // namespace

bool CPostingEngine::TryLockIndex(const std::string& index)
{
    if (ForeignPath(index))
        return false;
    if (m_indexLocks.count(index) != 0)
        return true;
    std::shared_ptr<platform::FileLock> lock = IndexLock(index, platform::FileLock::Wait::No, 0);
    if (!lock->IsLocked())
        return false;
    HeldLocks()[index] = lock;
    m_indexLocks[index] = std::move(lock);
    return true;
}

bool CPostingEngine::LockIndex(int slotIndex)
{
    // Two programs posting into one accounting folder take turns: each
    // rewrites the index from the text the other left.
    const CTargetSlot& s = m_slots[size_t(slotIndex)];
    const std::string index = IndexPath(s);
    // An accounting file named by another system's path is no file here:
    // the clerk is asked for it before anything is written, and no lock is
    // made in the program's current folder.
    if (ForeignPath(index) || m_indexLocks.count(index) != 0)
        return true;
    std::shared_ptr<platform::FileLock> lock =
        IndexLock(index, platform::FileLock::Wait::Bounded, s_lockWait);
    if (!lock->IsLocked() && !lock->Busy()) {
        // The folder gone since, or a link or a file that cannot be made at
        // the lock's name.
        if (!FileExists(FolderOf(index)))
            FolderMissing(FolderOf(index));
        else
            Damaged(index + ".lock");
        return false;
    }
    if (!lock->IsLocked()) {
        CDalvoContext::Get().Message(kIndexInUse, {platform::Utf8ToCp1252(FolderOf(index))},
                                     platform::Buttons::Ok, platform::Icon::Warning);
        m_status = kFileFailure;
        m_failureTold = true;
        return false;
    }
    HeldLocks()[index] = lock;
    m_indexLocks[index] = std::move(lock);
    return true;
}

int CPostingEngine::SetComptaFile(int slotIndex, const std::string& chosen, Day& from, Day& to, int blocked)
{
    if (slotIndex < 0 || slotIndex >= kSlotCount)
        return 0;
    CDalvoContext& app = CDalvoContext::Get();
    ReadKeptSeries();
    CTargetSlot& s = m_slots[size_t(slotIndex)];
    std::string name = chosen;
    if (!HasExtension(name, ".kvl") && !HasExtension(name, ".cre-vk"))
        name = SetExtension(name, ".cre");
    if (!FormatHoldsPath(name)) {
        app.Message(kFileError, {}, platform::Buttons::Ok, platform::Icon::Error);
        return 0;
    }
    from = s.from;
    to = s.to;
    if (SameName(name, s.path) && blocked == s.blocked)
        return 1;
    if (s.Defined() && !s.acceptedMissing) {
        // This source leaves the index of the file it no longer posts to.
        if (const std::optional<std::string> old = ReadWholeFile(s.indexName))
            WriteFiles({{s.indexName, IndexText(slotIndex, *old, false)}});
    }
    if (s.key < 0) {
        int32_t key = 0;
        for (const CTargetSlot& other : m_slots)
            key = std::max(key, other.Defined() ? other.key : 0);
        s.key = key + 1;
    }
    s.path = name;
    s.indexName = SetExtension(name, ".ecc");
    s.blocked = blocked;
    s.realFile.clear();
    if (!FileExists(name)) {
        app.Message(kNoAccountingFile, {platform::Utf8ToCp1252(name)}, platform::Buttons::Ok,
                    platform::Icon::Warning);
        return 0;
    }
    int result = 0;
    if (s.LoadPlan()) {
        from = s.from;
        to = s.to;
        const std::string previous = s.exchangeName;
        s.exchangeName = DefaultExchangeName(s);
        if (!previous.empty() && previous != s.exchangeName && FileExists(previous) &&
            rename(previous.c_str(), s.exchangeName.c_str()) == 0 && m_targetsRead.erase(previous) != 0)
            m_targetsRead.insert(s.exchangeName);
        result = 1;
    }
    if (s.sourceId == 0)
        s.sourceId = SourceId(slotIndex);
    // The per-target files are written too: their headers name the
    // accounting file as the main file does.
    if (!WriteState(true, m_lastSeries))
        return 0;
    return result;
}

int CPostingEngine::FindSuiteFile(int slotIndex, Day date)
{
    // The suite keeps one accounting file a year, "Compta <year>", beside
    // the exchange file.
    int year = 0, month = 0, day = 0;
    DateFromDay(date, year, month, day);
    const std::string folder = FolderOf(m_exchangePath);
    const auto name = [&](int y, const char* extension) {
        return folder + "Compta " + std::to_string(y) + extension;
    };
    CTargetSlot& slot = m_slots[size_t(slotIndex)];
    Day from = 0, to = 0;
    std::string chosen;
    if (CAccountPlan::ReadPeriod(name(year, ".crp"), from, to)) {
        chosen = name(date < from ? year - 1 : date > to ? year + 1 : year, ".cre-vk");
    } else {
        for (int y : {year + 1, year - 1}) {
            if (CAccountPlan::ReadPeriod(name(y, ".crp"), from, to) && date >= from && date <= to) {
                chosen = name(y, ".cre");
                break;
            }
        }
    }
    if (chosen.empty()) {
        CDalvoContext::Get().Message(kOpenAccountingFirst, {DateText(date)}, platform::Buttons::Ok,
                                     platform::Icon::Warning);
        return kCancelled;
    }
    slot.from = from;
    slot.to = to;
    TakeFile(slotIndex, chosen, true);
    return kDone;
}

int CPostingEngine::File(const std::string& path, int kind, int32_t* last)
{
    m_quiet = (kind & kQuietBit) != 0;
    m_hasVat = m_hasCurrency = m_hasAnalytic = m_hasPeriod = false;
    m_kind = kind & 15;
    m_status = kFileError;
    m_failureTold = false;
    CDllString debug;
    GetRegistryKey("HKLM,Software\\Norvale,DebugDALVO", debug);
    m_explicitMultiples = debug.str() != "OFF";
    m_exchangePath = SetExtension(path, KindExtension(m_kind));
    if (!FormatHoldsPath(m_exchangePath))
        return Damaged(m_exchangePath);
    m_undoLimit = INT32_MAX;
    m_targetEndLine = false;
    m_outfileFields.clear();
    m_seriesReached = 0;
    m_targetsRead.clear();
    std::optional<std::string> main = ReadTextFile(m_exchangePath);
    if (!main && (m_controlMode || m_viewOnly))
        return kFileFailure;
    if (!main && FileExists(m_exchangePath))
        return Damaged(m_exchangePath);
    if (!main) {
        // The first posting written makes the file: one cancelled before
        // leaves nothing behind.
        m_version = kFormatVersion;
    } else {
        // The main file always ends with "#END" (the format before "#DALVO"
        // had none): a file cut short would lose its targets and series.
        // A main file without its version line first would be read as of
        // the oldest version, its per-target files unread.
        const bool older = main->compare(0, 2, "# ") == 0;
        const std::string versionLine = KeywordText(kKeyDalvo) + "\t";
        if (main->empty() || (*main)[0] != '#' ||
            (!older && (main->compare(0, versionLine.size(), versionLine) != 0 ||
                        !HasLine(*main, KeywordText(kKeyEnd)))))
            return Damaged(m_exchangePath);
        if (!ReadExchange(*main, true))
            return Damaged(m_exchangePath, m_damagedLine);
    }
    for (int i = 0; i < kSlotCount && !m_viewOnly; ++i) {
        if (m_slots[size_t(i)].Defined() && !m_slots[size_t(i)].blocked && !LockIndex(i))
            return kFileFailure;
    }
    if (!m_viewOnly) {
        const Stopped stopped = FinishStoppedWrite();
        if (stopped == Stopped::Failed)
            return kFileFailure;
        TellStopped(stopped);
        if (stopped == Stopped::Finished || stopped == Stopped::Completed)
            return FileAgain(path, kind, last);
        RemoveLeftoverTwins();
    }
    if (!ReadTargets())
        return kFileFailure;
    if (main && !SeriesReached()) {
        // A per-target file cut short: the one of the newest accounting file
        // is named, the series lost being the last.
        const auto first = std::find_if(m_slots.begin(), m_slots.end(),
                                        [](const CTargetSlot& s) { return s.Defined() && s.sharesWith < 0; });
        return Damaged(first != m_slots.end() ? first->exchangeName : m_exchangePath);
    }
    m_targetLinesFormatted = 0;
    if (!PerTargetFilesFound())
        return kFileFailure;
    bool rewrite = false;
    for (int i = 0; i < kSlotCount; ++i) {
        CTargetSlot& s = m_slots[size_t(i)];
        if (!s.Defined() || s.blocked)
            continue;
        // A control (the payroll file saved) asks nothing, but writes no
        // index beside a file not made yet either.
        if (m_controlMode && !FileExists(s.path) && NotMadeYet(s))
            s.acceptedMissing = 1;
        if (!m_controlMode && !m_viewOnly && !FileExists(s.path) &&
            (s.target.empty() || !FileExists(FolderOf(m_exchangePath) + s.target))) {
            if (NotMadeYet(s)) {
                // Its entries wait in the exchange files, as the user was told.
                s.acceptedMissing = 1;
                continue;
            }
            const int result = FindFile(i, s.from, kFileConfirm, true, true);
            if (result != kDone) {
                m_status = result;
                return result;
            }
            rewrite = rewrite || !s.acceptedMissing;
        }
        if (m_version < 3)
            ReadOldSections(i, ReadWholeFile(s.indexName).value_or(std::string()));
        LoadSlotPlan(i);
    }
    if (last != nullptr) {
        const int reconciled = Reconcile(*last);
        if (reconciled != kDone)
            return reconciled;
    }
    if (m_controlMode) {
        if (std::any_of(m_keptUnread.begin(), m_keptUnread.end(),
                        [&](const std::string& name) { return m_readTargets[name].lastAnnulled > 0; }))
            ReadKeptSeries();
        const auto annulled = std::remove_if(m_pending.begin(), m_pending.end(),
                                             [](const auto& e) { return e->annulled != 0; });
        m_changed = m_changed || annulled != m_pending.end();
        m_pending.erase(annulled, m_pending.end());
        m_lastAppended = nullptr;
    }
    if (!m_controlMode && !m_viewOnly && (rewrite || m_changed) && !WriteState(true, m_lastSeries))
        return kFileFailure;
    if (last != nullptr) {
        if (*last >= m_nextSeries && *last < 65000)
            m_nextSeries = *last + 1;
        *last = m_lastSeries;
    }
    m_titles[m_nextSeries] = DateText(Today());
    m_status = kNothingNew;
    return kDone;
}

int CPostingEngine::FileAgain(const std::string& path, int kind, int32_t* last)
{
    CPostingEngine fresh;
    fresh.m_controlMode = m_controlMode;
    fresh.m_backupPath = m_backupPath;
    fresh.m_indexLocks = m_indexLocks;
    *this = std::move(fresh);
    return File(path, kind, last);
}

bool CPostingEngine::ReadTargets()
{
    // Series whose entries were all handed over or taken back are kept as
    // read, their lines only checked: a posting adds to them without
    // parsing them, and they are parsed once an operation looks into them.
    m_readTargets.clear();
    m_keptUnread.clear();
    m_readPropagation = Propagation{m_balance, m_debitRun, m_creditRun, m_lastAppended};
    bool settled = true;
    std::vector<std::pair<int, std::string>> targets;
    std::vector<TargetScan> scans;
    for (int i = kSlotCount - 1; i >= 0; --i) {
        const CTargetSlot& s = m_slots[size_t(i)];
        if (!s.Defined() || s.blocked || s.sharesWith >= 0)
            continue;
        std::optional<std::string> text = ReadTextFile(s.exchangeName);
        if (!text)
            continue;
        if (m_targetEndLine && !HasLine(*text, KeywordText(kKeyEnd))) {
            Damaged(s.exchangeName);
            return false;
        }
        TargetScan scan;
        if (!ReadPerTarget(*text, s.key, ReadPass::Headers, &scan)) {
            Damaged(s.exchangeName, m_damagedLine);
            return false;
        }
        // A file with entries is kept only when it can be written again as
        // read.
        size_t start = 0, stop = 0;
        settled = settled && scan.settled && (!scan.entries || SeriesRange(*text, start, stop));
        m_targetsRead.insert(s.exchangeName);
        targets.emplace_back(i, std::move(*text));
        scans.push_back(scan);
    }
    for (auto& [slot, text] : targets) {
        if (!settled && !ReadPerTarget(text, m_slots[size_t(slot)].key, ReadPass::Whole)) {
            Damaged(m_slots[size_t(slot)].exchangeName, m_damagedLine);
            return false;
        }
    }
    // A file without entries has nothing to keep.
    for (size_t t = 0; t < targets.size(); ++t) {
        auto& [slot, text] = targets[t];
        const std::string& name = m_slots[size_t(slot)].exchangeName;
        if (KeepReadTarget(slot, std::move(text), !settled) && settled) {
            m_readTargets[name].lastAnnulled = scans[t].lastAnnulled;
            m_keptUnread.push_back(name);
        }
    }
    return true;
}

bool CPostingEngine::SeriesReached() const
{
    // The last series posted lies in a per-target file, or past it when a
    // posting stopped between the files; a blocked file is not read.
    if (m_version < kVersionOfTargetHeaders || m_lastSeries <= 0)
        return true;
    bool any = false;
    for (const CTargetSlot& s : m_slots) {
        if (s.Defined() && s.blocked)
            return true;
        any = any || s.Defined();
    }
    return !any || m_seriesReached >= m_lastSeries;
}

bool CPostingEngine::PerTargetFilesFound()
{
    // A damaged name in the main file would start a new per-target file and
    // leave the series, their entries and handed-over sections unread.
    const std::string keyword = KindKeyword(m_kind);
    bool anyFound = false;
    const CTargetSlot* first = nullptr;
    for (const CTargetSlot& s : m_slots) {
        if (!s.Defined() || s.blocked || s.sharesWith >= 0)
            continue;
        first = first != nullptr ? first : &s;
        const bool exists = FileExists(s.exchangeName);
        anyFound = anyFound || exists;
        // The main file names a per-target file not made yet by its target's
        // period (one recorded without is named again once it is asked).
        if (!exists && m_version >= kVersionOfTargetHeaders && s.HasPeriod() &&
            s.exchangeName != DefaultExchangeName(s)) {
            Damaged(s.exchangeName);
            return false;
        }
        const std::string index = ReadWholeFile(IndexPath(s)).value_or(std::string());
        LineReader lines(index);
        std::string line;
        int number = 0;
        while (!keyword.empty() && lines.Next(line)) {
            ++number;
            if (line.compare(0, keyword.size() + 1, keyword + "\t") != 0)
                continue;
            const std::vector<std::string> f = SplitFields(line.substr(keyword.size() + 1));
            const bool ours = f.size() >= 4 && ReadInt(f[3]) == s.sourceId;
            const bool named =
                f.size() > 2 && SameName(Unquote(f[2]), platform::Utf8ToCp1252(IndexedExchangeName(s)));
            if (ours && (!exists || !named)) {
                Damaged(s.exchangeName);
                return false;
            }
            // The accounting program takes the sections of the key and source
            // id the index gives for the file: the file's sections carry this
            // slot's.
            if ((ours || named) &&
                (f[0] != WriteInt(s.key) || f.size() < 4 || f[3] != WriteInt(s.sourceId))) {
                Damaged(IndexPath(s), number);
                return false;
            }
        }
    }
    if (first != nullptr && !anyFound && m_lastSeries > 0 && m_version >= kVersionOfTargetHeaders) {
        Damaged(first->exchangeName);
        return false;
    }
    return true;
}

int CPostingEngine::Damaged(const std::string& path, int line)
{
    // The message names the file and the line: the user may mend or remove it.
    CDalvoContext& app = CDalvoContext::Get();
    platform::MessageBoxRequest box;
    box.stringNumber = kFileError;
    box.text = app.String(kFileError) + "\n" + platform::Utf8ToCp1252(path);
    if (line > 0)
        box.text += "\n" + platform::FillArguments(app.String(kDamagedLine), {std::to_string(line)});
    box.icon = platform::Icon::Error;
    platform::Ui().ShowMessageBox(box);
    m_status = kFileFailure;
    m_failureTold = true;
    return kFileFailure;
}

int CPostingEngine::FolderMissing(const std::string& folder)
{
    std::string shown = folder;
    if (shown.size() > 1 && (shown.back() == '/' || shown.back() == '\\'))
        shown.pop_back();
    CDalvoContext::Get().Message(kFolderMissing, {platform::Utf8ToCp1252(shown)}, platform::Buttons::Ok,
                                 platform::Icon::Error);
    m_status = kFileFailure;
    m_failureTold = true;
    return kFileFailure;
}

int CPostingEngine::Reconcile(int32_t caller)
{
    if (caller < m_lastSeries) {
        // Series posted after the caller's document was saved are taken back.
        CWarningState warning;
        if (m_controlMode)
            warning.message = CDalvoContext::Get().String(kEarlierPostings);
        if (platform::Ui().RunDialog(CWarningState::kEarlierTemplate, warning) != platform::kOk)
            return kCancelled;
        while (m_lastSeries > caller) {
            if (UndoSeries(m_lastSeries) != kDone)
                return -1;
        }
        m_changed = true;
    } else if (m_controlMode && caller > m_lastSeries && caller < 65000) {
        // The document knows series the file took back: they are posted again.
        CWarningState warning;
        if (platform::Ui().RunDialog(CWarningState::kUndoneTemplate, warning) != platform::kOk)
            return kCancelled;
        for (int32_t series = 1; series <= caller; ++series)
            Reinstate(series);
        m_changed = true;
    }
    return kDone;
}

void CPostingEngine::Reinstate(int32_t series)
{
    ReadKeptSeries();
    bool any = false;
    for (auto& e : m_pending) {
        if (e->series != series || !e->annulled)
            continue;
        e->annulled = 0;
        e->transferredSeries = 0;
        ++m_slots[size_t(SlotOfKey(e->targetKey))].newEntries;
        any = true;
    }
    if (!any)
        return;
    for (int i = 0; i < kSlotCount; ++i) {
        CTargetSlot& s = m_slots[size_t(i)];
        for (auto& g : s.grouped) {
            if (g->transferredSeries == series)
                g->annulled = 0;
        }
    }
    Sort();
    for (int i = 0; i < kSlotCount; ++i) {
        if (m_slots[size_t(i)].newEntries != 0)
            HandOver(i, series);
        m_slots[size_t(i)].newEntries = 0;
    }
    m_lastSeries = std::max(m_lastSeries, series);
    m_nextSeries = std::max(m_nextSeries, series + 1);
}

int CPostingEngine::Control(const std::string& path, int kind, int32_t* last)
{
    m_controlMode = true;
    const int32_t caller = last != nullptr ? *last : 0;
    const int result = File(path, kind, last);
    if (result != kDone || last == nullptr || (!m_changed && m_validSeries == caller))
        return result;
    m_validSeries = *last;
    m_nextSeries = *last;
    if (!WriteState(true, m_lastSeries))
        CDalvoContext::Get().Message(kFileError, {}, platform::Buttons::Ok, platform::Icon::Error);
    m_changed = false;
    return result;
}

int CPostingEngine::UndoSeries(int32_t series)
{
    if (series != m_lastSeries)
        return -1;
    ReadKeptSeries();
    int32_t newLast = 0;
    const auto annul = [&](CPostingEntry& e, int32_t of) {
        if (of == series || of >= m_undoLimit)
            e.annulled = 1;
        else if (!e.annulled)
            newLast = std::max(newLast, of);
    };
    for (CTargetSlot& s : m_slots) {
        if (!s.Defined() || s.blocked)
            continue;
        for (auto& g : s.grouped)
            annul(*g, g->transferredSeries);
    }
    for (auto& e : m_pending) {
        annul(*e, e->series);
        if (!e->annulled && e->transferredSeries >= series)
            e->transferredSeries = 0;
    }
    m_lastSeries = newLast;
    return kDone;
}

int CPostingEngine::Check(int32_t& last, Day date)
{
    // A file failure ends the operation as it is: the entries it left
    // unwritten are no entry errors.
    if (m_status != kFileFailure) {
        platform::Ui().SetBusyCursor(true);
        CloseMultipleEntry();
        platform::Ui().SetBusyCursor(false);
    }
    CDalvoContext& app = CDalvoContext::Get();
    if (m_status == kFileFailure) {
        if (!m_failureTold)
            app.Message(kFileError, {}, platform::Buttons::Ok, platform::Icon::Error);
        return kFileFailure;
    }
    if (IsEntryError(m_status)) {
        CPostingErrorsState errors(*this);
        platform::Ui().RunDialog(CPostingErrorsState::kTemplate, errors);
        return kCancelled;
    }
    if (m_status == kCancelled)
        return kCancelled;
    if (m_status == kNothingNew) {
        if (HasRemoteTarget()) {
            RemoteStep(kNothingNew);
            return kDone;
        }
        app.Message(kNothingNew, {}, platform::Buttons::Ok, platform::Icon::Information);
        return 8;
    }
    Sort();
    CPostingState posting(*this);
    posting.kind = m_kind;
    posting.entries = m_entriesWritten;
    posting.total = m_runningTotal;
    posting.date = date;
    if (platform::Ui().RunDialog(CPostingState::kTemplate, posting) != platform::kOk)
        return kCancelled;
    if (m_kind == kPayrollKind)
        m_postingDate = posting.date;
    std::string files;
    for (int i = 0; i < kSlotCount; ++i) {
        CTargetSlot& s = m_slots[size_t(i)];
        if (s.newEntries == 0)
            continue;
        HandOver(i, m_nextSeries);
        files += (files.empty() ? "" : " ") + platform::Utf8ToCp1252(FileNamePart(s.path));
    }
    m_lastSeries = m_nextSeries;
    if (!WriteState(true, m_nextSeries))
        return kFileFailure;
    last = m_nextSeries;
    if (m_status != kDone)
        return kFileFailure;
    if (HasRemoteTarget()) {
        // The series is written: a delivery that fails tells its own message.
        RemoteStep(0, files);
        return kDone;
    }
    if (!m_noFutur) {
        CPostingInfoState info;
        info.files = files;
        platform::Ui().RunDialog(CPostingInfoState::kTemplate, info);
        if (info.noMore) {
            m_noFutur = true;
            WriteState(false, m_lastSeries);
        }
    }
    return kDone;
}

}  // namespace dalvo
