#include "duzazore/exchange/AvsExport.h"

#include <optional>
#include <vector>

#include "duzazore/core/AvsNumber.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CMessageJournal.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/PaymentText.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/AvsPersonnelCategories.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "platform/Cp1252.h"
#include "platform/FileWrite.h"
#include "platform/UiService.h"

namespace {

constexpr int kStrFilter = 42134;
constexpr int kStrTitle = 42135;
constexpr int kPeriods = 54;

// The references the file reads.
const char* const kDeclared = "NJH4P21V1";
const char* const kMonthSalary = "NJH4P21V2";
const char* const kAddedAmounts[] = {"G2JXIIUK1", "VXY46H1T1", "LYOASE241"};
const char* const kVentilation = "AG2YJEW51";
const char* const kEntry = "1OIJPME51";
const char* const kExit = "AA4WHNKD1";
const char* const kRate = "XM5PFRAL1";
const char* const kCategory = "41FELCLK1";
const char* const kFurther = "UTPTIEQH1";

int64_t IntegerPart(const Fract64& value)
{
    int decimals = 0;
    Int64Plus mantissa;
    value.Abs().Int().GetDecimals(decimals, mantissa);
    int64_t n = int64_t(mantissa);
    for (; decimals > 0; --decimals)
        n /= 10;
    return n;
}

bool IsEmpty(const Fract64& value)
{
    return value.IsNaN() != 0;
}

// A text field: blanks to the width, cut there; a control character (a line
// end) would break the record, so it becomes a blank.
std::string Text(const std::string& text, int width)
{
    std::string out = PadRight(text, width);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return out;
}

// Fills records field by field; the first value wider than its field is
// remembered and stops the file.
class RecordWriter {
public:
    explicit RecordWriter(std::string& out)
        : m_out(out)
    {
    }
    void Add(const std::string& text) { m_out += text; }
    void Blanks(int width) { m_out.append(size_t(width), ' '); }
    void Number(int64_t value, int width, const std::string& what)
    {
        std::string digits = std::to_string(value < 0 ? -value : value);
        if (int(digits.size()) > width) {
            if (m_tooWide.empty())
                m_tooWide = what + " (" + digits + ")";
            digits = digits.substr(digits.size() - size_t(width));
        }
        m_out += std::string(size_t(width) - digits.size(), '0') + digits;
    }
    void Amount(const Fract64& value, int width, const std::string& what)
    {
        Number(IsEmpty(value) ? 0 : IntegerPart(value), width, what);
    }
    void EndRecord() { m_out += "\r\n"; }
    const std::string& TooWide() const { return m_tooWide; }

private:
    std::string& m_out;
    std::string m_tooWide;
};

Fract64 ReadValue(const CValueSet& set, const char* ref, int period, int mode = 0)
{
    Fract64 value;
    if (set.GetValueByRef(value, ref, period, mode) < 0)
        return Fract64::NaN();
    return value;
}

std::string ReadText(const CValueSet& set, const char* ref)
{
    std::string text;
    set.GetEditTextByRef(text, ref, -1, 0, false);
    return text;
}

// The 13 digits of the employee's AVS number. A number missing or not
// valid is written as zeros and named in the journal.
std::string AvsNumberField(const CValueSet& set)
{
    std::string entered;
    set.GetText(entered, rub::SpecialFieldId(rub::kSpecialNewAvs), -1, 0);
    std::string formatted;
    if (FormatNewAvs(entered, formatted) == NewAvsCheck::Valid) {
        KeepDigits(formatted);
        return formatted;
    }
    AddJournalLine(platform::FillArguments(LangString(kMsgAvsNumberMissing), {entered}));
    return std::string(kAvsNumberWidth, '0');
}

struct EmployeeFields {
    std::string ventilation;
    std::string avs;
    std::string name;
    std::string category;
};

EmployeeFields ReadEmployee(const CDuzazoreDoc& doc, const CValueSet& set, const AvsEmployer& employer)
{
    EmployeeFields fields;
    fields.ventilation = ReadText(set, kVentilation);
    if (fields.ventilation.size() != 2)
        fields.ventilation = employer.ventilationCode;
    fields.avs = AvsNumberField(set);
    fields.name = Text(doc.FormatEmployeeName(&set), kAvsNameWidth);
    const std::string category = ReadText(set, kCategory);
    fields.category = Text(category.empty() ? employer.categoryCode : category, 3);
    // The fund reads only its own codes: a job's name typed there is named.
    if (!category.empty() && !IsAvsPersonnelCode(category))
        AddJournalLine(
            platform::FillArguments(LangString(kMsgAvsCategoryUnknown), {category, AvsPersonnelCodeList()}));
    return fields;
}

// The start and end (DDMM) of the employment the period belongs to: dates
// typed for a month (a second season) hold from that month on.
std::string EmploymentDates(const CValueSet& set, int period, int32_t firstDay, int32_t lastDay)
{
    const Fract64 entry = ReadValue(set, kEntry, period, CDataBlock::kCarryForward);
    const Fract64 exit = ReadValue(set, kExit, period, CDataBlock::kCarryForward);
    const int32_t start = IsEmpty(entry) ? 0 : int32_t(entry);
    const int32_t end = IsEmpty(exit) ? 0 : int32_t(exit);
    return FormatDayMonth(start <= firstDay ? firstDay : start) +
           FormatDayMonth(end == 0 || end >= lastDay ? lastDay : end);
}

// The year's periods of one employee as the AVS file declares them: what
// each declares, its own AVS salary, the dates of its employment, and the
// periods made so far.
struct DeclaredPeriods {
    std::vector<Fract64> declared = std::vector<Fract64>(kPeriods, Fract64::NaN());
    std::vector<Fract64> own = std::vector<Fract64>(kPeriods, Fract64::NaN());
    std::vector<std::string> dates = std::vector<std::string>(kPeriods);
    std::vector<size_t> earlier;
};

// A month that catches up a small salary declares more than its own AVS
// salary: the salary of the earlier months of another employment (a first
// season) goes back to their records, so that each is declared under the
// dates of its own employment; that of the same employment stays with the
// month.
void ReturnCatchUp(DeclaredPeriods& year, size_t at)
{
    for (size_t month : year.earlier) {
        const Fract64 gap = year.own[month] - year.declared[month];
        const Fract64 rest = year.declared[at] - year.own[at];
        if (year.dates[month] == year.dates[at] || !(Fract64(0) < gap) || !(Fract64(0) < rest))
            continue;
        const Fract64 moved = gap < rest ? gap : rest;
        year.declared[month] += moved;
        year.declared[at] -= moved;
    }
}

// A month that gives the year back (the year fell within the limit)
// declares nothing of its own and takes back what the earlier months
// declared, the latest first: the year declares nothing.
void TakeBackGivenBack(DeclaredPeriods& year, size_t at)
{
    Fract64 rest = -year.declared[at];
    year.declared[at] = Fract64(0);
    for (auto month = year.earlier.rbegin(); month != year.earlier.rend(); ++month) {
        const Fract64 held = year.declared[*month];
        if (!(Fract64(0) < held) || !(Fract64(0) < rest))
            continue;
        const Fract64 taken = held < rest ? held : rest;
        year.declared[*month] -= taken;
        rest -= taken;
    }
    year.declared[at] -= rest;
}

// What each period's record declares. Salaries made without the month's own
// AVS salary declare as they were made.
std::vector<Fract64> DeclaredByPeriod(const CValueSet& set, int32_t firstDay, int32_t lastDay)
{
    DeclaredPeriods year;
    for (int period = 0; period < kPeriods; ++period) {
        if (!set.HasSalary(period))
            continue;
        const size_t at = size_t(period);
        const Fract64 made = ReadValue(set, kDeclared, period);
        const Fract64 own = ReadValue(set, kMonthSalary, period);
        year.declared[at] = made;
        year.own[at] = own;
        year.dates[at] = EmploymentDates(set, period, firstDay, lastDay);
        if (IsEmpty(made) || IsEmpty(own))
            continue;
        if (own < made)
            ReturnCatchUp(year, at);
        else if (made < Fract64(0) && made < own)
            TakeBackGivenBack(year, at);
        year.earlier.push_back(at);
    }
    return year.declared;
}

}  // namespace

std::string FormatDayMonth(int32_t day)
{
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    DayNumberToDate(day, year, month, dayOfMonth);
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d", dayOfMonth % 100, month % 100);
    return text;
}

bool BuildAvsRecords(const CDuzazoreDoc& doc, const AvsEmployer& employer, std::string& out,
                     std::string& tooWide, int64_t* records)
{
    out.clear();
    RecordWriter record(out);
    const int year = doc.GetYear();
    // A number typed with points or blanks keeps only its digits.
    std::string digits = employer.number;
    KeepDigits(digits);
    std::string number = std::string(14, '0') + digits;
    number = number.substr(number.size() - 14);
    const std::string yearTag = std::to_string(year % 10) + "4";
    int32_t firstDay = 0;
    int32_t lastDay = 0;
    DateToDayNumber(year, 1, 1, firstDay);
    DateToDayNumber(year, 12, 31, lastDay);
    const std::string employerText = LangString(CDuzazoreDoc::kStrCompanyTotal);

    record.Add(number + yearTag + "0000");
    record.Blanks(2);
    record.Add(Text(employer.name, 20));
    record.Blanks(20);
    record.Add(Text(employer.address, 20) + Text(employer.postalCode, 4) + Text(employer.town, 14));
    record.Blanks(17);
    record.Add("0000000");
    record.EndRecord();

    const CRubrique* addedItem = doc.GetRubriqueTable()->FindById("G2JXIIUK");
    const bool withAdded = addedItem != nullptr && addedItem->IsDeterminantFor("QQ2AXE6I", true, false);
    int64_t n = 0;
    Fract64 totalDeclared(0);
    Fract64 totalAdded(0);
    for (const CValueSet* set : doc.ListEmployees()) {
        const std::string name = doc.FormatEmployeeName(set);
        SetJournalHeading(name + ": ");
        std::optional<EmployeeFields> fields;
        const std::vector<Fract64> declaredByPeriod = DeclaredByPeriod(*set, firstDay, lastDay);
        for (int period = 0; period < kPeriods; ++period) {
            if (!set->HasSalary(period))
                continue;
            const Fract64 declared = declaredByPeriod[size_t(period)];
            if (IsEmpty(declared))
                continue;
            Fract64 added(0);
            if (withAdded) {
                for (const char* ref : kAddedAmounts) {
                    const Fract64 amount = ReadValue(*set, ref, period);
                    if (!IsEmpty(amount)) {
                        added += amount;
                        totalAdded += amount;
                    }
                }
            }
            if (declared == Fract64(0) && added == Fract64(0))
                continue;
            if (!fields)
                fields = ReadEmployee(doc, *set, employer);
            // Past the counter's last number the records are only counted:
            // the file is refused whole.
            if (++n > kAvsMaxRecords)
                continue;
            // The trailer adds the declared amounts themselves, centimes
            // included; each record carries its own whole francs.
            totalDeclared += declared;
            const bool declaredNegative = declared < Fract64(0);
            const bool addedNegative = added < Fract64(0);
            const char* sign = declaredNegative ? (addedNegative ? "N" : "S") : (addedNegative ? "A" : " ");
            const Fract64 rate = ReadValue(*set, kRate, period);
            record.Add(number + yearTag);
            record.Number(n, 4, name);
            record.Blanks(2);
            record.Add(Text(fields->ventilation, 2) + fields->avs + fields->name +
                       EmploymentDates(*set, period, firstDay, lastDay));
            record.Number(year % 100, 2, name);
            record.Add(std::string("0001M") + sign);
            record.Amount(declared, 7, name);
            record.Add("0001M00000");
            record.Amount(IsEmpty(rate) || rate == Fract64(0) ? Fract64(100) : rate, 3, name);
            record.Blanks(3);
            record.Add(fields->category);
            record.Amount(ReadValue(*set, kFurther, period), 7, name);
            record.Add("0000000");
            record.Amount(added * Fract64(100), 7, name);
            record.Number(n, 7, name);
            record.EndRecord();
        }
    }
    SetJournalHeading("");
    if (records != nullptr)
        *records = n;
    if (n > kAvsMaxRecords) {
        out.clear();
        tooWide.clear();
        return false;
    }

    record.Add(number + yearTag + "9999");
    record.Blanks(2);
    record.Number(year % 100, 2, employerText);
    record.Add("0000000");
    record.Amount(totalDeclared.Abs() < Fract64(100000000) ? totalDeclared : Fract64(0), 8, employerText);
    record.Blanks(27);
    record.Amount(totalAdded * Fract64(100), 9, employerText);
    record.Number(n, 7, employerText);
    record.Amount(totalDeclared, 10, employerText);
    record.Blanks(25);
    record.Add("9999999");
    record.EndRecord();
    tooWide = record.TooWide();
    return tooWide.empty();
}

bool WriteAvsFile(const CDuzazoreDoc& doc, const AvsEmployer& employer)
{
    platform::FileChoiceRequest request;
    request.save = true;
    request.defaultExtension = "AVS";
    request.initialFile = employer.number + ".avs";
    request.filter = LangString(kStrFilter);
    request.title = LangString(kStrTitle);
    request.overwritePrompt = true;
    const std::optional<std::string> path = platform::ChooseFile(request);
    if (!path)
        return false;

    BeginJournal(true);
    platform::Ui().SetBusyCursor(true);
    std::string records;
    std::string tooWide;
    int64_t count = 0;
    bool written = false;
    if (!BuildAvsRecords(doc, employer, records, tooWide, &count)) {
        if (tooWide.empty())
            platform::MessageBoxNumber(LangActiveTable(), kMsgAvsTooManyRecords,
                                       {std::to_string(count), std::to_string(kAvsMaxRecords)},
                                       platform::Buttons::Ok, platform::Icon::Error);
        else
            platform::MessageBoxNumber(LangActiveTable(), kMsgAvsFieldTooWide, {tooWide},
                                       platform::Buttons::Ok, platform::Icon::Error);
    } else if (!platform::ReplaceFileText(*path, records, platform::PrivateFileMode(*path))) {
        platform::MessageBoxNumber(LangActiveTable(), kMsgCannotCreateFile, {platform::Utf8ToCp1252(*path)},
                                   platform::Buttons::Ok, platform::Icon::Error);
    } else {
        written = true;
    }
    platform::Ui().SetBusyCursor(false);
    ShowJournal(LangString(kStrAvsJournal));
    return written;
}
