#include "duzazore/document/CDocumentStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "duzazore/calc/CCumulSelections.h"
#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/ChunkFileWrite.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CFilePasswords.h"
#include "duzazore/document/COldFileDlgState.h"
#include "duzazore/document/CarriedSalaryShown.h"
#include "duzazore/document/CPostingLibrary.h"
#include "duzazore/document/CRecalcDlgState.h"
#include "duzazore/document/CSalaryChangeReport.h"
#include "duzazore/document/LeftAsMade.h"
#include "kestrom/CAskIfSaveState.h"
#include "kestrom/CRestoreJournal.h"
#include "kestrom/FileHelpers.h"
#include "kestrom/RegistryStrings.h"
#include "kestrom/SosOpen.h"
#include "platform/Cp1252.h"
#include "platform/SpecialFolders.h"
#include "platform/UiService.h"

namespace {

// A file reached through a symbolic link is opened, locked and saved as the
// file the link names: its lock and open marker lie beside it, where every
// station finds them, and the safe save replaces the file, not the link.
std::string RealFile(const std::string& path)
{
    struct stat st { };
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    return error ? path : real.string();
}

// What keeps the name from being opened as a file, said for what it is:
// the message, or 0 when it names a file or nothing at all.
int NotAFile(const std::string& path)
{
    struct stat st { };
    if (lstat(path.c_str(), &st) != 0)
        return 0;
    if (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) != 0)
        return errno == ELOOP ? CDocumentStorage::kMsgLinkLoop : CDocumentStorage::kMsgLinkNowhere;
    return S_ISDIR(st.st_mode) ? CDocumentStorage::kMsgFolder : 0;
}

constexpr int kLongDatePattern = 1217;
constexpr int kProgramTitle = 10;
// Below this many KB free beside the working copy the user is warned.
constexpr uint32_t kLowDiskKb = 1000;
// Suite files of years before this one belong to the older payroll program.
constexpr int kFirstSuiteYear = 2007;
// The oldest format this version still writes so that older versions read it.
constexpr int kCompatibleBuild = 41;
constexpr int kAllKinds = rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase;
// Read mode of a set's own value, without the fall-back to its group or company.
constexpr int kOwnValue = -2;
// "Tables d'imposition à la source de Genève : ... de 195 ... à 180 ... : %1. ..."
constexpr unsigned kStrGenevaHours = 47350;
// "Ces salaires sont bloqués, comptabilisés ou payés : ils restent tels ... :%1 ..."
constexpr unsigned kStrSalariesLeft = 47321;
// Items whose values the group-value carry-over leaves alone.
constexpr uint32_t kCarryExcluded = rub::kModeDate;

CDocumentStorage::FreeSpaceProbe& FreeSpace()
{
    static CDocumentStorage::FreeSpaceProbe probe = &MyGetDiskFreeSpace;
    return probe;
}

bool Exists(const std::string& path)
{
    struct stat st { };
    return stat(path.c_str(), &st) == 0;
}

// A path as a message shows it: the file system's name (UTF-8) in the
// program's characters.
std::string PathInMessage(const std::string& path)
{
    return platform::Utf8ToCp1252(path);
}

int Message(int number, const std::vector<std::string>& args = {},
            platform::Buttons buttons = platform::Buttons::Ok, platform::Icon icon = platform::Icon::Warning)
{
    return platform::MessageBoxNumber(LangActiveTable(), number, args, buttons, icon);
}

std::string Lower(std::string text)
{
    StringToLower(text);
    return text;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Room the caller keeps in the working copy's name: its own file name and
// the longest extension it derives.
int Extra(const std::string& path)
{
    return static_cast<int>(path.size() - FindFileNamePart(path)) + 3;
}

std::string VersionText(int major, int minor, int build)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%03d", major, minor, build);
    return text;
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// A suite file of a year before the suite's first one: "...2006.sal6-vk".
bool IsOlderSuiteFile(const std::string& lower)
{
    const size_t at = lower.find(".sal6-vk", 1);
    if (at == std::string::npos || at < 4)
        return false;
    return StringToInt(lower.substr(at - 4, 4).c_str()) < kFirstSuiteYear;
}

}  // namespace

CDocumentStorage::CDocumentStorage(CDuzazoreDoc& document)
    : m_document(document)
{
}

CDocumentStorage::~CDocumentStorage() = default;

std::string CDocumentStorage::LoadMarker(const std::string& path)
{
    return ChangeExtension(path, ".USS");
}

std::string CDocumentStorage::PreviousVersion(const std::string& path)
{
    return ChangeExtension(path, ".SA~6");
}

void CDocumentStorage::SetFreeSpaceProbe(FreeSpaceProbe probe)
{
    FreeSpace() = probe ? probe : &MyGetDiskFreeSpace;
}

std::string CDocumentStorage::ShortenPath(const std::string& text, int limit)
{
    if (static_cast<int>(text.size()) <= limit || limit < 6)
        return text;
    std::string tail = text.substr(text.size() - size_t(limit - 6));
    const auto separator = std::find_if(tail.begin(), tail.end(), IsSeparator);
    if (separator != tail.end())
        tail.erase(tail.begin(), separator);
    return text.substr(0, 3) + "..." + tail;
}

std::string CDocumentStorage::WorkingSave() const
{
    return ChangeExtension(m_save.GetTempName(), ".S~L");
}

std::string CDocumentStorage::WorkingSaveOf(const std::string& path)
{
    return ChangeExtension(
        CSecureSave::WorkingCopyName(platform::PrivateTempFolder() + "/", path, Extra(path)), ".S~L");
}

void CDocumentStorage::SetModifiedFlag(int modified)
{
    m_document.SetModifiedFlag(modified);
}

bool CDocumentStorage::OnOpenDocument(const std::string& given)
{
    const std::string lower = Lower(given);
    if (!EndsWith(lower, ".sal6") && !EndsWith(lower, ".sal6-vk") && !EndsWith(lower, ".sal")) {
        Message(kMsgNotPayrollFile);
        return false;
    }
    if (CDocumentContext::Get().suiteMode) {
        // Tells the suite that this program opens a file.
        ProcessRegistryString("HKCU,Software\\Norvale\\Tobrin Vavizor ED,OpenZiziduza6,,6");
        if (IsOlderSuiteFile(lower)) {
            m_document.OpenInOtherProgram(given);
            return false;
        }
    }
    std::string path = given;
    if (EndsWith(lower, ".sal") && Exists(ChangeExtension(given, ".sal6")))
        path = ChangeExtension(given, ".sal6");
    // A restore stopped during its swaps may have left the name empty; a
    // new year stopped before its rename, a file beside it.
    CRestoreJournal::Recover(path);
    RemoveStoppedWrites(path);
    if (const int notAFile = NotAFile(path)) {
        Message(notAFile, {ShortenPath(PathInMessage(path), 42)}, platform::Buttons::Ok,
                platform::Icon::Error);
        return false;
    }
    path = RealFile(path);
    if (!m_save.Reserve(path.c_str(), CSecureSave::kOpen, Extra(path)))
        return false;
    m_status = Status::Finished;
    m_deleteMarker = false;
    bool loaded;
    do {
        loaded = LoadDocument(path);
    } while (m_status != Status::Finished);
    if (loaded) {
        unlink(LoadMarker(path).c_str());
        m_save.Finish(nullptr);
        NotePathKind();
        return true;
    }
    m_save.Done(1);
    if (m_deleteMarker)
        unlink(LoadMarker(path).c_str());
    return false;
}

bool CDocumentStorage::LoadDocument(const std::string& path)
{
    const bool retry = m_status == Status::InProgress;
    m_deleteMarker = false;
    m_openReport.Clear();
    // Kept when the file holds no time of its own.
    struct stat info { };
    if (stat(path.c_str(), &info) == 0)
        m_document.SetLastSaveTime(int32_t(info.st_mtime));
    WarnIfDiskLow();
    m_document.SetPathName(path);
    const int state = m_save.IsFileLocked(m_document.IsReadOnly() ? 1 : 0);
    if (state == CSecureSave::kInUse) {
        if (Message(kMsgInUse, {ShortenPath(PathInMessage(path), 42)}, platform::Buttons::YesNo,
                    platform::Icon::Question) != platform::kYes) {
            m_status = Status::Finished;
            return false;
        }
        m_document.SetReadOnly(true);
    } else if (state == CSecureSave::kNoWriteAccess) {
        m_document.SetReadOnly(true);
    }
    const bool readOnly = m_document.IsReadOnly();

    std::string file;
    if (retry || (!readOnly && (m_recoveryRequested || Exists(LoadMarker(path))))) {
        if (!ChooseRecovery(path, file))
            return false;
    }
    if (!readOnly)
        close(open(LoadMarker(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    m_status = Status::InProgress;
    bool fromWorkingSave = false;
    const bool chosenInRecovery = !file.empty();
    if (file.empty()) {
        fromWorkingSave = Exists(WorkingSave());
        file = fromWorkingSave ? WorkingSave() : path;
    }
    m_restart = false;
    std::string workingFile = fromWorkingSave ? file : std::string();
    if (ReadArchive(file, chosenInRecovery)) {
        if (!LoadCurrentFormat(path, readOnly))
            return false;
    } else if (!m_oldFormat || !LoadOldDocument(path, file, chosenInRecovery, workingFile)) {
        return false;
    }
    m_document.SelectEmployeePeriod(0, m_document.GetCurrentPeriod());
    m_document.RefreshViews();
    if (!m_document.IsReadOnly())
        ControlPostingStamp(path);

    if (m_restart)
        return true;  // still in progress: the load runs again
    if (!m_document.IsReadOnly())
        unlink(LoadMarker(path).c_str());
    if (!workingFile.empty()) {
        struct stat st { };
        stat(workingFile.c_str(), &st);
        Message(kMsgWorkingSave, {PathInMessage(path), FormatDateTimeLong(kLongDatePattern, st.st_mtime)},
                platform::Buttons::Ok, platform::Icon::Information);
        m_document.SetModifiedFlag(1);
    }
    m_status = Status::Finished;
    m_openReport.Show();
    if (m_document.IsReadOnly())
        Message(kMsgReadOnly, {}, platform::Buttons::Ok, platform::Icon::Information);
    return true;
}

bool CDocumentStorage::LoadCurrentFormat(const std::string& path, bool readOnly)
{
    if (!AcceptOlderFormat(path)) {
        m_deleteMarker = true;
        m_status = Status::Finished;
        return false;
    }
    if (!AskFilePassword(readOnly))
        return false;
    BringOldGenevaHoursTo180();
    MergeModel();
    m_document.CheckPaymentSetup();
    m_document.RecalculateParentGlobals();
    if (RepairCarriedSalaryShown(m_document))
        m_document.SetModifiedFlag(1);
    if (m_document.NeedsFullRecalc()) {
        const std::vector<CDuzazoreDoc::SalaryOfMonth> left = m_document.RecalculateAllSalaries();
        if (!left.empty())
            m_openReport.Add(kStrSalariesLeft, m_document.SalaryLines(left));
    }
    if (m_document.NeedsGroupCarryOver())
        CarryOverGroupValues();
    m_document.ClearRedundantEnteredValues();
    return true;
}

bool CDocumentStorage::AskFilePassword(bool readOnly)
{
    CFilePasswords::Stored stored;
    for (int level = 0; level < 3; ++level) {
        const auto p = static_cast<CDuzazoreDoc::Password>(level);
        m_document.SetPassword(p, CFilePasswords::Upgrade(m_document.GetPassword(p)));
        stored[level] = m_document.GetPassword(p);
    }
    CFilePasswords::Access access;
    access.readOnly = readOnly;
    if (!CFilePasswords::AskPassword(false, stored, access, CDocumentContext::Get().makerMode)) {
        m_deleteMarker = true;
        m_status = Status::Finished;
        return false;
    }
    m_document.SetAccess(access.passwordGiven, access.completeMode, access.changesAllowed);
    m_document.SetReadOnly(access.readOnly);
    return true;
}

void CDocumentStorage::BringOldGenevaHoursTo180()
{
    const std::vector<std::string> tables = m_document.GetTaxTables().BringOldGenevaHoursTo180();
    if (tables.empty())
        return;
    if (!m_document.IsReadOnly())
        m_document.SetModifiedFlag(1);
    std::string names;
    for (const std::string& name : tables)
        names += (names.empty() ? "" : ", ") + name;
    m_openReport.Add(kStrGenevaHours, names);
}

void CDocumentStorage::MergeModel()
{
    const std::string& model = CDocumentContext::Get().modelPath;
    CChunkArchive ar;
    if (model.empty() || ar.Open(model, true) != CChunkArchive::kErrNone) {
        Message(CDuzazoreDoc::kMsgNoModel);
        return;
    }
    m_document.SerializeDocument(ar, true, model);
    ar.Close();
    RecalcAfterModelMerge();
}

void CDocumentStorage::RecalcAfterModelMerge()
{
    CRubriqueTable& table = m_document.GetTable();
    if (table.GetChangeCount() == 0)
        return;
    // An update that changed no calculation (an item added or reset without
    // one) leaves every value as it is: there is nothing to compute.
    if (table.GetUpdateReach().empty()) {
        table.ClearValueResetMarks();
        return;
    }
    CRecalcDlgState notice;
    const auto view = platform::Ui().OpenView(CRecalcDlgState::kTemplate, notice);
    const CSalaryChangeReport::Batch oneWindow;
    std::vector<CDuzazoreDoc::SalaryOfMonth> left;
    bool changed = false;
    const int employee = m_document.GetCurrentEmployee();
    const int period = m_document.GetCurrentPeriod();
    // No item changes while the salaries are computed again: each CUMUL
    // filter is matched against the items once, not at every salary.
    const CumulSelectionScope selections;
    // What the model changed, and what reads it, is computed again: the
    // company's and groups' values first, as employees take theirs over.
    const auto globals = [](CValueSet& set) {
        set.InvalidateUpdated(-1);
        set.Calculate(-1, rub::kDonnee, CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Skip);
    };
    globals(*m_document.GetCompany());
    for (CValueSet* group = m_document.GetGroups(); group != nullptr; group = group->GetNext())
        globals(*group);
    // The values of the employees next in the list are asked of the memory
    // while this one's are computed: a large staff's values are far from the
    // processor. The value objects come first, their data one employee later.
    const std::vector<uint16_t> inputs = table.GetUpdateReachInputs();
    int index = 0;
    for (CValueSet* set = m_document.GetEmployees(); set != nullptr; set = set->GetNext(), ++index) {
        if (CValueSet* next = set->GetNext()) {
            next->PrefetchValues(inputs, true);
            if (next->GetNext() != nullptr)
                next->GetNext()->PrefetchValues(inputs, false);
        }
        if (view) {
            notice.m_name = m_document.FormatEmployeeName(set);
            view->Refresh();
            view->Pump();
        }
        const CValueSet before(*set);
        globals(*set);
        std::vector<int> kept;
        for (int p = 0; p < CValueSet::kPeriods; ++p) {
            if (IsLeftAsMade(*set, p)) {
                kept.push_back(p);
                continue;
            }
            if (!set->HasSalary(p))
                continue;
            m_document.SetCurrentEmployeePeriod(set, index, p);
            set->InvalidateUpdated(p);
            set->Calculate(p, kAllKinds, CValueSet::CalcMode::RespectLock, CValueSet::FinalPass::Fix);
            if (!CSalaryChangeReport::Instance().ShowSalaryChanges(before, *set, p, false).employee.empty())
                changed = true;
        }
        for (const int p : ChangedIfMadeAgain(*set, kept))
            left.push_back({set, p});
    }
    table.ClearValueResetMarks();
    m_document.SetCurrentEmployeePeriod(employee, period);
    if (!left.empty())
        m_openReport.Add(kStrSalariesLeft, m_document.SalaryLines(left));
    // Figures the update changed are the file's now: a save keeps them, and
    // a new year made at once starts from them.
    if ((changed || !left.empty()) && !m_document.IsReadOnly())
        m_document.SetModifiedFlag(1);
}

std::vector<int> CDocumentStorage::ChangedIfMadeAgain(const CValueSet& employee,
                                                      const std::vector<int>& periods)
{
    if (periods.empty())
        return {};
    // Made again on a copy, in order, as the update made the others.
    CValueSet probe(employee);
    std::vector<int> changed;
    for (const int p : periods) {
        probe.InvalidateUpdated(p);
        probe.Calculate(p, kAllKinds, CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix);
        bool counted = false;
        CSalaryChangeReport::Compare(employee, probe, p, false, counted);
        if (counted)
            changed.push_back(p);
    }
    return changed;
}

void CDocumentStorage::CarryOverGroupValues()
{
    // Older documents kept a copy of the group's value in each employee; the
    // group's value is the one that holds.
    std::vector<rub::FieldId> fields;
    CRubrique* cursor = nullptr;
    rub::FieldId id = 0;
    const CRubriqueTable& table = m_document.GetTable();
    while (table.EnumRubriqueFields(cursor, id, rub::kDonnee | rub::kIndemnite | rub::kDeduction,
                                    rub::kModeUsedMask) != 0) {
        if ((cursor->GetModes() & kCarryExcluded) == 0)
            fields.push_back(id);
    }
    for (CValueSet* set = m_document.GetEmployees(); set != nullptr; set = set->GetNext())
        set->RecalculateGlobals();
    for (CValueSet* set = m_document.GetEmployees(); set != nullptr; set = set->GetNext()) {
        const CValueSet* group = set->GetGroupSet();
        if (group == nullptr)
            continue;
        for (const rub::FieldId field : fields) {
            Fract64 own;
            Fract64 ofGroup;
            set->GetValue(own, field, -1, kOwnValue);
            group->GetValue(ofGroup, field, -1, kOwnValue);
            if (!own.IsNaN() && !ofGroup.IsNaN() && ofGroup != own)
                set->SetValue(ofGroup, field, -1, 0);
        }
    }
    m_document.CleanAllValueSets();
}

void CDocumentStorage::ArmAutomaticBackup()
{
    std::string set;
    std::string folder;
    if (!GetBackupFileSet(set, folder))
        return;
    // The configured backup folder, else the document's own.
    const std::string& configured = GetBackupFolder();
    const std::string& backupFolder = configured.size() < 2 ? folder : configured;
    const std::string program = GetProgramFolder();
    m_save.SetNvBackup(set.c_str(), backupFolder.c_str(), program.c_str(),
                       (program + "duzazore.hlp").c_str());
}

std::unique_ptr<CPostingLibrary> CDocumentStorage::OpenPosting()
{
    const auto& open = CDocumentContext::Get().postingLibrary;
    return open ? open() : nullptr;
}

void CDocumentStorage::ControlPostingStamp(const std::string& path)
{
    if (!m_document.HasPostingLink())
        return;
    // The library reports its own failures to the user.
    if (const auto posting = OpenPosting())
        posting->Control(path, CPostingLibrary::kPayroll, &m_document.GetSettings().accountingStamp);
}

void CDocumentStorage::WarnIfDiskLow() const
{
    // The working copy's folder is made at the first save: its disk is that
    // of the nearest folder that exists.
    std::filesystem::path folder = std::filesystem::path(m_save.GetTempName()).parent_path();
    std::error_code ec;
    while (folder.has_relative_path() && !std::filesystem::is_directory(folder, ec))
        folder = folder.parent_path();
    if (FreeSpace()(folder.c_str()) < kLowDiskKb)
        Message(kMsgDiskLow, {PathInMessage(folder.string())});
}

bool CDocumentStorage::AcceptOlderFormat(const std::string& path) const
{
    int major = 0;
    int minor = 0;
    int build = 0;
    m_document.GetFileVersion(major, minor, build);
    const bool older = major < CDuzazoreDoc::kFormatMajor ||
                       (major == CDuzazoreDoc::kFormatMajor &&
                        (minor < CDuzazoreDoc::kFormatMinor ||
                         (minor == CDuzazoreDoc::kFormatMinor && build < kCompatibleBuild)));
    // Only a file written by another installation: this one has read its own older files before.
    if (major >= CDuzazoreDoc::kFormatMajor &&
        (!older || m_document.GetLastSaveTexts()[0] == CDocumentContext::Get().installation[0]))
        return true;
    COldFileDlgState state;
    state.m_texts = {path.substr(FindFileNamePart(path)), std::to_string(major) + "." + std::to_string(minor),
                     VersionText(CDuzazoreDoc::kFormatMajor, CDuzazoreDoc::kFormatMinor, kCompatibleBuild)};
    return platform::Ui().RunDialog(COldFileDlgState::kTemplate, state) == platform::kOk;
}

void CDocumentStorage::NotePathKind()
{
    // Drive letters name no place here: only a read-only document has no working save.
    m_document.SetWorkingSaveEnabled(!m_document.IsReadOnly());
}

bool CDocumentStorage::ChooseRecovery(const std::string& path, std::string& file)
{
    const bool retry = m_status == Status::InProgress;
    const std::string lastAuto = ChangeExtension(path, "sav") + "/Autosave0.sk1";
    const int choice = SosOpen(m_helpFile.c_str(), path.c_str(), m_recoveryRequested ? 2 : 1, {path, ""},
                               {PreviousVersion(path), ""}, {m_save.GetTempName(), ""}, lastAuto,
                               retry || m_recoveryRequested ? 1 : 0);
    m_recoveryRequested = false;
    unlink(WorkingSave().c_str());
    switch (choice) {
    case 0:
        file = path;
        return true;
    case 1:
        file = m_save.GetTempName();
        return true;
    case 3:
        file = PreviousVersion(path);
        return true;
    case 2:
    case 4:
        // The application restores from the automatic backup.
        m_restoreSource = choice == 2 ? lastAuto : lastAuto.substr(0, lastAuto.size() - 5) + "?.sk1";
        m_deleteMarker = true;
        break;
    default:
        break;
    }
    m_status = Status::Finished;
    return false;
}

bool CDocumentStorage::ReadArchive(const std::string& file, bool chosenInRecovery)
{
    m_oldFormat = false;
    CChunkArchive ar;
    int error = ar.Open(file, true);
    if (error == CChunkArchive::kErrNone) {
        m_document.SerializeDocument(ar);
        error = ar.GetError();
        // Taken whole only when read to its verified end: a file that fails
        // its check sum, holds more, or has a chunk ending elsewhere than its
        // length says is damaged like a file cut short.
        if (error == CChunkArchive::kErrNone && !ar.ReadToVerifiedEnd())
            error = CChunkArchive::kErrEnd;
    }
    int16_t major = 0;
    int16_t minor = 0;
    int16_t build = 0;
    ar.GetFileVersion(major, minor, build);
    const bool lostData = ar.HasLostData() != 0;
    ar.Close();
    switch (error) {
    case CChunkArchive::kErrNone:
        break;
    case CChunkArchive::kErrEnd:
        Message(kMsgTruncated, {}, platform::Buttons::Ok, platform::Icon::Error);
        // A damaged file is never taken quietly for whole: the open offers
        // the recovery choices; a file chosen there opens with what was read.
        if (!chosenInRecovery)
            return false;  // still in progress
        break;
    case CChunkArchive::kErrMagic:
        // Only a ".sal" file may be of the older format; any other is damaged.
        if (EndsWith(Lower(file), ".sal")) {
            m_oldFormat = true;
            return false;
        }
        Message(CDuzazoreDoc::kMsgBadFormat, {}, platform::Buttons::Ok, platform::Icon::Error);
        return false;  // still in progress: the open offers the recovery
    case CChunkArchive::kErrNewer:
        CDuzazoreDoc::ShowVersionTooNew(major, minor, build);
        m_status = Status::Finished;
        m_deleteMarker = true;
        return false;
    default:
        Message(CDuzazoreDoc::kMsgBadFormat, {}, platform::Buttons::Ok, platform::Icon::Error);
        return false;  // still in progress: the open offers the recovery
    }
    // A damaged year is refused as damage is: the open offers the recovery.
    if (!m_document.CheckYearRead())
        return false;
    if (lostData)
        Message(kMsgLostData, {VersionText(major, minor, build), "7.1.069"});
    return true;
}

bool CDocumentStorage::OnSaveDocument(const std::string& given, bool saveAs)
{
    std::string path = given;
    if (CDocumentContext::Get().suiteMode && (path.size() < 3 || path[path.size() - 3] != '-'))
        path += "-vk";
    // Opened with the consultation password: nothing is written, not even elsewhere.
    if (!m_document.AreChangesAllowed() || (m_document.IsReadOnly() && !saveAs))
        return false;
    if (!m_save.Reserve(path.c_str(), CSecureSave::kSave, Extra(path)))
        return false;
    // The file records its own path; a Save As that fails leaves the
    // document on the file it came from.
    const std::string previousPath = m_document.GetPathName();
    m_document.ChangePathName(path);
    if (Exists(path))
        CopyDir(path.c_str(), PreviousVersion(path).c_str());
    if (!m_document.SaveFile(m_save.GetTempName())) {
        m_document.ChangePathName(previousPath);
        m_save.Done(1);  // the document stays as it was
        return false;
    }
    m_save.FileToCopy(path.c_str());
    m_document.SetModifiedFlag(0);
    ControlPostingStamp(path);
    unlink(WorkingSave().c_str());
    m_document.SetReadOnly(false);
    ArmAutomaticBackup();
    m_save.Finish(this);
    NotePathKind();
    return true;
}

bool CDocumentStorage::SaveModified()
{
    const std::string path = m_document.GetPathName();
    if (!m_document.IsModified() || m_document.IsReadOnly())
        return true;
    if (m_document.GetAlwaysSave())
        return OnSaveDocument(path);
    switch (AskIfSave(path.c_str(), LangString(kProgramTitle).c_str())) {
    case CAskIfSaveState::kAlways:
        if (Message(kMsgAlwaysSave, {}, platform::Buttons::OkCancel, platform::Icon::Information) !=
            platform::kOk)
            return false;
        m_document.SetAlwaysSave(true);
        return OnSaveDocument(path);
    case platform::kYes:
        return OnSaveDocument(path);
    case platform::kNo:
        return true;
    default:
        return false;
    }
}

bool CDocumentStorage::OnCloseDocument()
{
    if (!m_save.Close())
        return false;
    unlink(WorkingSave().c_str());
    return true;
}
