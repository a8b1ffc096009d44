// The payroll document's members, its construction and destruction, and the
// answers it gives to calculations and value reads.
#include "duzazore/document/CDuzazoreDoc.h"

#include <algorithm>
#include <cstdlib>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CDTADef.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CEmplTab.h"
#include "duzazore/document/COldFileState.h"
#include "duzazore/document/CTransferBridge.h"
#include "duzazore/layout/CGraList.h"
#include "kestrom/RegistryStrings.h"
#include "platform/Process.h"
#include "platform/UiService.h"

namespace {

CDuzazoreDoc* g_lastConstructed = nullptr;

}  // namespace

LogFont CDuzazoreDoc::DefaultScreenFont()
{
    LogFont font;
    font.height = -12;
    font.weight = 400;
    CopyStringMax(font.faceName, "Arial", sizeof font.faceName);
    return font;
}

const LogFont& CDuzazoreDoc::GetScreenFont() const
{
    // A file cut short before its font leaves no size or face: the table
    // would draw with a font a pixel high.
    static const LogFont fallback = DefaultScreenFont();
    return std::abs(m_font.height) < kMinScreenFontHeight || m_font.faceName[0] == '\0' ? fallback : m_font;
}

CDuzazoreDoc::CDuzazoreDoc()
{
    CDocumentContext& app = CDocumentContext::Get();
    g_lastConstructed = this;
    m_company = std::make_unique<CValueSet>(&m_table, this, nullptr);
    m_serial = app.TakeSerial();
    m_extension = app.extension;

    m_font = DefaultScreenFont();
    InitValueFormat(m_format);
    m_companyTotalLabel = LangString(kStrCompanyTotal);

    SetYear(app.defaultYear);
    GetTodayDayNumber(m_today);
    m_today = std::clamp(m_today, m_yearFirstDay, m_yearLastDay);
    // Before the 15th the previous month's salaries are still being made.
    int year = 0, month = 0, day = 0;
    int32_t now = 0;
    GetTodayDayNumber(now);
    DayNumberToDate(now, year, month, day);
    m_periods.ResetPeriods(CPeriodTable::kTwelveMonths, m_yearFirstDay);
    SetCurrentEmployeePeriod(kNoEmployee, std::max(0, month - 1 - (day < 15 ? 1 : 0)));
    m_currentEmployee = kNoEmployee;

    for (unsigned id = kStrHoursFirst;; ++id) {
        const std::string text = LangString(id);
        if (text.empty())
            break;
        std::string ident;
        MakeRandomIdent(ident);
        m_hoursCategories.push_back(ident + ":" + text);
    }
}

CDuzazoreDoc::~CDuzazoreDoc()
{
    delete m_employees;
    delete m_groups;
    m_currentSet = nullptr;
    m_company.reset();
    m_transferChannel.reset();
    if (g_lastConstructed == this)
        g_lastConstructed = nullptr;
}

CRubriqueTable* CDuzazoreDoc::GetCurrentRubriqueTable()
{
    return g_lastConstructed != nullptr ? &g_lastConstructed->m_table : nullptr;
}

void CDuzazoreDoc::SetYear(int year)
{
    m_year = int16_t(year);
    SetYearBounds();
}

void CDuzazoreDoc::SetYearBounds()
{
    // A year outside the calendar keeps the bounds it had.
    int32_t first = 0, last = 0;
    if (DateToDayNumber(m_year, 1, 1, first) == 0 && DateToDayNumber(m_year, 12, 31, last) == 0) {
        m_yearFirstDay = first;
        m_yearLastDay = last;
    }
}

void CDuzazoreDoc::SetTitle(const std::string& title)
{
    m_title = title;
    if (!CDocumentContext::Get().suiteMode)
        return;
    std::string lower = title;
    StringToLower(lower);
    size_t from = title.find(' ');
    std::string shown;
    if (const size_t example = lower.find("exemple"); example != std::string::npos) {
        shown = LangString(kStrExample) + " ";
        from = title.find(' ', example);
    }
    if (from != std::string::npos)
        shown += title.substr(from + 1, 4);
    m_title = shown;
}

int CDuzazoreDoc::GetNextEmployeeNumber() const
{
    int highest = 0;
    for (const CValueSet* set = m_employees; set; set = set->GetNext()) {
        Fract64 number;
        set->GetValue(number, rub::SpecialFieldId(rub::kSpecialUniqueNumber), -1, 0);
        if (!number.IsNaN())
            highest = std::max(highest, int32_t(number.Int()));
    }
    return highest + 1;
}

void CDuzazoreDoc::ClearAllSalaries()
{
    for (CValueSet* set = m_employees; set; set = set->GetNext()) {
        for (int period = 0; period < CValueSet::kPeriods; ++period)
            set->ClearSalary(period, rub::kIndemnite | rub::kDeduction | rub::kBase);
    }
}

bool CDuzazoreDoc::IsBeforeCurrentFormat(int major, int minor, int build)
{
    if (major != 7)
        return major < 7;
    if (minor != 1)
        return minor < 1;
    return build < 70;
}

namespace {

std::string VersionText(int major, int minor, int build)
{
    char text[48];
    snprintf(text, sizeof text, "%d.%d.%03d", major, minor, build);
    return text;
}

}  // namespace

void CDuzazoreDoc::ShowVersionTooNew(int major, int minor, int build)
{
    platform::MessageBoxRequest box;
    box.stringNumber = int(kMsgVersionTooNew);
    box.text = platform::FillArguments(
        LangString(kMsgVersionTooNew),
        {VersionText(major, minor, build), VersionText(kFormatMajor, kFormatMinor, kFormatBuild)});
    box.icon = platform::Icon::Error;
    platform::Ui().ShowMessageBox(box);
}

bool CDuzazoreDoc::HandlesYear(int year)
{
    int32_t first = 0;
    return DateToDayNumber(year, 1, 1, first) == 0;
}

bool CDuzazoreDoc::CheckYearRead() const
{
    if (HandlesYear(m_year))
        return true;
    platform::MessageBoxNumber(LangActiveTable(), kMsgYearNotHandled, {std::to_string(m_year)},
                               platform::Buttons::Ok, platform::Icon::Error);
    return false;
}

bool CDuzazoreDoc::OpenInOtherProgram(const std::string& path) const
{
    const CDocumentContext& app = CDocumentContext::Get();
    std::string folder = app.programFolder.empty() ? GetProgramFolder() : app.programFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    // The suite's program learns from this value that it was started to open a file.
    if (app.suiteMode)
        ProcessRegistryString("HKCU,Software\\Norvale\\Tobrin Vavizor ED,OpenZiziduza6,,4");
    platform::ProcessRequest request;
    request.argv = {folder + (app.suiteMode ? "duzazore-vk" : "duzazore"), path, "/vkopen"};
    request.folder = app.workingDir;
    return platform::Ui().StartProcess(request) != nullptr;
}

COldFileState& CDuzazoreDoc::GetOldFileState()
{
    if (!m_oldFile)
        m_oldFile = std::make_unique<COldFileState>();
    return *m_oldFile;
}

void CDuzazoreDoc::SetWatchedList(std::vector<uint16_t> numbers)
{
    const auto end = std::find(numbers.begin(), numbers.end(), uint16_t(0));
    numbers.erase(end, numbers.end());
    if (numbers.size() > size_t(kMaxWatched))
        numbers.resize(size_t(kMaxWatched));
    m_watched = std::move(numbers);
}

void CDuzazoreDoc::SetTransferSettings(const std::string& text)
{
    m_transferSettings.fill('\0');
    CopyStringMax(m_transferSettings.data(), text.c_str(), m_transferSettings.size());
}

void CDuzazoreDoc::OpenTransferChannel()
{
    m_transferChannel.reset();
    m_transferChannel = CTransferBridge::Get().OpenChannel(m_transferSettings.data(), kTransferSettingsSize);
}

int CDuzazoreDoc::GetTransferClearing(int operation, const char* documentPath)
{
    const std::string before = GetTransferSettings();
    const int contract = CTransferBridge::Get().GetClearing(m_transferChannel.get(), operation,
                                                            documentPath ? documentPath : "");
    if (IsWritable() && GetTransferSettings() != before)
        SetModifiedFlag(1);
    return contract;
}

void CDuzazoreDoc::GetFileVersion(int& major, int& minor, int& build) const
{
    major = m_fileVersion[0];
    minor = m_fileVersion[1];
    build = m_fileVersion[2];
}

void CDuzazoreDoc::SetFileVersion(int major, int minor, int build)
{
    m_fileVersion = {major, minor, build};
}

// ---- answers to value reads and calculations

std::string CDuzazoreDoc::GetFundName(int list, const std::string& ident) const
{
    if (list != kFundsSickness && list != kFundsLpp)
        return std::string();
    const CAssurance* fund = m_funds[size_t(list)].FindByIdentOrName(ident);
    return fund != nullptr ? fund->GetName() : std::string();
}

std::string CDuzazoreDoc::GetFundIdent(int list, const std::string& name) const
{
    if (list != kFundsSickness && list != kFundsLpp)
        return std::string();
    const CAssurance* fund = m_funds[size_t(list)].FindByName(name);
    return fund != nullptr ? fund->GetIdent() : std::string();
}

std::string CDuzazoreDoc::GetTaxTableName(int index) const
{
    std::string name;
    m_taxTables.GetImpotTableName(index, name);
    return name;
}

int CDuzazoreDoc::GetLanguageIndex() const
{
    // A payroll document has no language of its own: texts follow the user
    // interface.
    return -1;
}

int CDuzazoreDoc::GetEmployeePage(int employee) const
{
    return GetPageIndexEntry(m_currentPeriod, m_printSlot, employee);
}

std::string CDuzazoreDoc::GetPrintedGroupName() const
{
    return m_printedGroup >= 0 ? GetGroupName(m_printedGroup) : std::string();
}

void CDuzazoreDoc::GetPrintRange(int range, int32_t& firstDay, int32_t& lastDay) const
{
    if (range == 0) {
        firstDay = m_periodFirstDay;
        lastDay = m_periodLastDay;
    } else if (range == 1) {
        firstDay = m_quarterFirstDay;
        lastDay = m_quarterLastDay;
    } else {
        firstDay = m_yearFirstDay;
        lastDay = m_yearLastDay;
    }
}

std::string CDuzazoreDoc::GetPeriodName(int period) const
{
    return m_periods.GetPeriodName(period, m_currentPeriod);
}

int CDuzazoreDoc::GetPeriodCumulation(int period) const
{
    if (period < 0 || period >= CPeriodTable::kRecords)
        return 0;
    return m_periods.GetRecord(period).month;
}

namespace {

// A period in use (the last one for an index past them).
int InUse(const CPeriodTable& periods, int period)
{
    return std::clamp(period, 0, std::max(0, periods.GetPeriodCount() - 1));
}

}  // namespace

int32_t CDuzazoreDoc::GetPeriodFirstDay(int period) const
{
    return m_periods.GetRecord(InUse(m_periods, period)).firstDay;
}

int32_t CDuzazoreDoc::GetPeriodLastDay(int period) const
{
    return m_periods.GetRecord(InUse(m_periods, period) + 1).firstDay - 1;
}

const CPeriode* CDuzazoreDoc::GetPeriode(int period) const
{
    return period >= 0 && period < m_periods.GetPeriodCount() ? &m_periods.GetRecord(period) : nullptr;
}

std::string CDuzazoreDoc::GetHolidayText(int n, int32_t from, int32_t to) const
{
    const int i = m_holidays.FindInRange(n, from, to);
    if (i < 0)
        return std::string();
    return FormatDayNumber(&m_format, m_holidays.Get(i).day) + "  " + m_holidays.Get(i).name;
}

int32_t CDuzazoreDoc::GetHolidayDate(int n, int32_t from, int32_t to) const
{
    const int i = m_holidays.FindInRange(n, from, to);
    return i < 0 ? -1 : m_holidays.Get(i).day;
}

int CDuzazoreDoc::GetHolidayValue(int n, int32_t from, int32_t to) const
{
    const int i = m_holidays.FindInRange(n, from, to);
    return i < 0 ? -1 : m_holidays.Get(i).paidByDefault;
}
