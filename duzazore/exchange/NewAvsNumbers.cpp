#include "duzazore/exchange/NewAvsNumbers.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "duzazore/core/AvsNumber.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CMessageJournal.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/exchange/CFieldSplitter.h"
#include "duzazore/exchange/ImportTextRoom.h"
#include "duzazore/exchange/PrintfText.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"

namespace {

constexpr int kMsgFileNotFound = 646;
constexpr int kMsgNoEmployee = 655;  // "Il n'y a pas d'employé avec ce n° AVS (%1)."
constexpr int kMsgName = 656;
constexpr int kMsgBirthDate = 657;
constexpr int kStrSummary = 658;
constexpr int kMsgSex = 659;
constexpr int kMsgImported = 660;
constexpr int kMsgBadFormat = 661;
constexpr int kMsgTooManyTexts = 47911;
constexpr int kStrTextFilter = 42049;
constexpr int kStrChooseTitle = 42132;
constexpr int kPivotYear = 1950;
constexpr int kFields = 5;

// Digits with points exactly at the given places.
bool HasForm(const std::string& text, size_t length, std::initializer_list<size_t> points)
{
    if (text.size() != length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        const bool point = std::find(points.begin(), points.end(), i) != points.end();
        if (point ? text[i] != '.' : (text[i] < '0' || text[i] > '9'))
            return false;
    }
    return true;
}

// The old number "ddd.dd.ddd.ddd" and the new one "756.dddd.dddd.dd" with
// its check digit: a number that fails its check is not stored.
bool IsWellFormed(const CFieldSplitter& fields)
{
    if (fields.GetCount() < kFields || !HasForm(fields.GetAt(0), kOldAvsLength, {3, 6, 10}) ||
        !HasForm(fields.GetAt(1), 16, {3, 8, 13}))
        return false;
    std::string formatted;
    return FormatNewAvs(fields.GetAt(1), formatted) == NewAvsCheck::Valid;
}

std::string ItemName(const CDuzazoreDoc& doc, int special)
{
    const CRubrique* item = doc.GetRubriqueTable()->FindByNumber(rub::SpecialFieldId(special));
    return item != nullptr ? item->GetName(rub::MakeFieldId(item->GetNumero(), rub::kValeur)) : std::string();
}

void Journal(int number, const std::vector<std::string>& args)
{
    AddJournalLine(platform::FillArguments(LangString(unsigned(number)), args));
}

int32_t OwnNumber(const CValueSet& set, int special)
{
    Fract64 value;
    set.GetValue(value, rub::SpecialFieldId(special), -1, 0);
    return value.IsNaN() ? 0 : int32_t(value.Int());
}

class CAvsLineImport {
public:
    explicit CAvsLineImport(CDuzazoreDoc& doc)
        : m_doc(doc)
        , m_oldName(ItemName(doc, rub::kSpecialOldAvs))
        , m_newName(ItemName(doc, rub::kSpecialNewAvs))
    {
        // The employees by old number, in list order, from one pass: a file
        // has a line for many employees. The import does not change old numbers.
        for (CValueSet* set : doc.ListEmployees()) {
            std::string old;
            set->GetText(old, rub::SpecialFieldId(rub::kSpecialOldAvs), -1, 0);
            m_byOldNumber[old].push_back(set);
        }
    }

    void Import(const CFieldSplitter& fields)
    {
        SetJournalHeading(m_oldName + ' ' + fields.GetAt(0));
        const auto found = m_byOldNumber.find(fields.GetAt(0));
        if (found == m_byOldNumber.end()) {
            Journal(kMsgNoEmployee, {fields.GetAt(2)});
            return;
        }
        for (CValueSet* employee : found->second)
            Store(*employee, fields);
    }

    bool Stored() const { return m_stored; }

    // The new numbers the lines would store must fit the payroll file's
    // texts, or none is stored.
    bool RoomForNumbers(const std::vector<CFieldSplitter>& lines) const
    {
        std::vector<std::string_view> numbers;
        for (const CFieldSplitter& fields : lines) {
            if (m_byOldNumber.count(fields.GetAt(0)) != 0)
                numbers.push_back(fields.GetAt(1));
        }
        return RoomForImportedTexts(m_doc, numbers, kMsgTooManyTexts);
    }

private:
    void Store(CValueSet& employee, const CFieldSplitter& fields)
    {
        employee.SetText(fields.GetAt(1), rub::SpecialFieldId(rub::kSpecialNewAvs), -1, 0);
        m_stored = true;
        Journal(kMsgImported, {m_newName + ' ' + fields.GetAt(1),
                               std::to_string(OwnNumber(employee, rub::kSpecialUniqueNumber)) + ' ' +
                                   m_doc.FormatEmployeeName(&employee)});
        const std::string name = UpperCopy(m_doc.FormatEmployeeName(&employee));
        std::string given = fields.GetAt(2);
        std::replace(given.begin(), given.end(), ',', ' ');
        if (name != given)
            Journal(kMsgName, {name, fields.GetAt(2)});
        CDateContext context = m_doc.GetDateContext();
        int32_t birth = 0;
        const int32_t own = OwnNumber(employee, rub::kSpecialBirthDate);
        if (ParseDateText(&context, fields.GetAt(4).c_str(), birth, kPivotYear) != 0 || birth != own)
            Journal(kMsgBirthDate, {FormatDayNumber(m_doc.GetDefaultFormat(), own), fields.GetAt(4)});
        const bool woman = OwnNumber(employee, rub::kSpecialSex) == 0;
        if ((fields.GetAt(3) == "M" && woman) || (fields.GetAt(3) == "F" && !woman))
            Journal(kMsgSex, {});
    }

    CDuzazoreDoc& m_doc;
    std::string m_oldName;
    std::string m_newName;
    std::map<std::string, std::vector<CValueSet*>> m_byOldNumber;
    bool m_stored = false;
};

}  // namespace

bool ImportNewAvsNumbers(CDuzazoreDoc& doc, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        platform::MessageBox(FillPrintf(LangString(kMsgFileNotFound), {platform::Utf8ToCp1252(path)}),
                             platform::Buttons::Ok, platform::Icon::Warning);
        return false;
    }
    // The lines up to the first malformed one, read before any is stored.
    std::vector<CFieldSplitter> lines;
    std::string line;
    int lineNumber = 0;
    int malformed = 0;
    while (malformed == 0 && std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        CFieldSplitter fields;
        fields.Split(line, "\t");
        if (IsWellFormed(fields))
            lines.push_back(std::move(fields));
        else
            malformed = lineNumber;
    }
    CAvsLineImport import(doc);
    if (!import.RoomForNumbers(lines))
        return false;
    BeginJournal(true);
    for (const CFieldSplitter& fields : lines)
        import.Import(fields);
    if (import.Stored())
        doc.NotifyDataChanged();
    if (malformed != 0) {
        platform::MessageBoxNumber(LangActiveTable(), kMsgBadFormat, {std::to_string(malformed)},
                                   platform::Buttons::Ok, platform::Icon::Error);
    }
    ShowJournal(LangString(kStrSummary));
    return malformed == 0;
}

void OnImportNewAvsNumbers(CDuzazoreDoc& doc)
{
    platform::FileChoiceRequest request;
    request.title = LangString(kStrChooseTitle);
    request.filter = LangString(kStrTextFilter);
    request.defaultExtension = "txt";
    request.mustExist = true;
    if (const std::optional<std::string> chosen = platform::ChooseFile(request))
        ImportNewAvsNumbers(doc, *chosen);
}
