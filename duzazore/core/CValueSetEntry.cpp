// Value sets: what an entry field shows, how typed text is stored, and the
// checks and derived values of the identity fields (surname, sex, birth
// date, the old and the 13-digit AVS numbers).
#include <string>

#include "duzazore/core/AvsNameCode.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueFormat.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/Fract64Text.h"
#include "duzazore/core/ListChoice.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/core/SpecialFields.h"
#include "platform/UiService.h"

namespace {

using namespace rub;

// Messages.
constexpr int kMsgBadAvs = 58;       // "Ce numéro AVS est incorrect."
constexpr int kMsgNotSwissAvs = 59;  // "Ce n'est pas un numéro AVS suisse."
constexpr int kMsgBadDate = 41017;   // "La date est incorrecte."

// Pivot years of two-digit years typed into dates.
constexpr int kPivotBirthDate = 1920;
constexpr int kPivotEntryDate = 1940;
constexpr int kPivotOtherDate = 1980;

// An old AVS number that is not given yet.
constexpr const char* kAvsNotGiven = "xxx.xx.xxx.xxx";
constexpr size_t kOldAvsLength = 14;

bool IsEmpty(const Fract64& v)
{
    return CDataBlock::IsEmpty(v);
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsNegatif(const CRubrique& item)
{
    return (item.GetModes2() & kMode2Negatif) != 0;
}

// Dates are the values of data items and the Déterminant of items marked as dates.
bool IsDateField(const CRubrique& item, int k)
{
    return (item.GetModes() & kModeDate) != 0 && (k == kDeterminant || item.GetGenre() == kDonnee);
}

void ShowMessage(int number)
{
    platform::MessageBoxNumber(LangActiveTable(), number, {}, platform::Buttons::Ok, platform::Icon::Warning);
}

std::string TwoDigits(int n)
{
    return std::string{char('0' + (n / 10) % 10), char('0' + n % 10)};
}

// The surname code of the old AVS number, as three digits.
std::string SurnameCode(const std::string& surname)
{
    int code = kAvsNameCodeDefault;
    ComputeAvsNameCode(surname.c_str(), &code);
    return std::to_string(code);
}

}  // namespace

int CValueSet::GetEditText(std::string& out, FieldId fieldId, int period, int mode, bool markEntered) const
{
    out.clear();
    const FieldId id = Resolve(fieldId);
    const CRubrique* item = ItemOf(id);
    if (item == nullptr)
        return CDataBlock::kResultComputed;
    const uint32_t modes = item->GetModes();
    const int k = SubFieldOf(id);
    const bool donnee = item->GetGenre() == kDonnee;

    if (donnee && (modes & kModeAlpha) != 0)
        return GetText(out, fieldId, period, mode);
    if (item->IsSeparator()) {
        const int code = GetText(out, fieldId, period, mode);
        if (!out.empty())
            return code;
    }

    Fract64 value;
    const int code = GetValue(value, fieldId, period, mode);
    if (IsEmpty(value))
        return code;
    const bool negated = k == kValeur && IsNegatif(*item);
    if (negated)
        value = -value;

    if (IsDateField(*item, k)) {
        CValueFormat format;
        InitValueFormat(format);
        out = FormatDayNumber(&format, int32_t(value));
    } else {
        int zeroMode = markEntered ? 1 : 4;
        int decimals = 2;
        bool percent = false;
        if (k == kQuantite || k == kEQuantite) {
            switch (item->GetUniteQuantite(k)) {
            case 0:  // days
            case 1:  // hours
                zeroMode = 2;
                decimals = 0;
                break;
            case 2:  // percent
                zeroMode = 2;
                decimals = 3;
                break;
            default:
                break;
            }
        }
        if (donnee) {
            zeroMode = 0;
            if ((modes & kModePourcent) != 0) {
                decimals = 5;
                percent = true;
            }
            if ((modes & kModeTypeExt) != 0)
                decimals = 0;
        }
        out = Fract64ToText(value, zeroMode, decimals, percent, negated);
    }
    if (markEntered &&
        (code == CDataBlock::kResultEntered || (period == -1 && code == CDataBlock::kResultGlobal))) {
        out.insert(0, "* ");
    }
    return code;
}

int CValueSet::GetEditTextByRef(std::string& out, const std::string& ref, int period, int mode,
                                bool markEntered) const
{
    out.clear();
    FieldId id = 0;
    if (FindRubValueByRef(ref, id) == nullptr)
        return CDataBlock::kResultInvalid;
    return GetEditText(out, id, period, mode, markEntered);
}

int CValueSet::SetFromText(const std::string& text, FieldId fieldId, int period, int mode, bool check)
{
    const FieldId id = Resolve(fieldId);
    CRubrique* item = ItemOf(id);
    if (item == nullptr)
        return 0;
    const uint32_t modes = item->GetModes();
    const int k = SubFieldOf(id);
    const int special = item->GetSpecialNumber();

    // Hours may be typed as h:mm.
    Fract64 value = TextToFract64(text);
    const size_t colon = text.find(':');
    if (colon != std::string::npos) {
        const Fract64 minutes = TextToFract64(text.substr(colon + 1));
        if (!IsEmpty(minutes)) {
            const Fract64 hours = IsEmpty(value) ? Fract64(0) : value;
            const Fract64 part = minutes / Fract64(60);
            // The minutes add to the size of the hours: -1:30 is an hour and a half less.
            const size_t minus = text.find('-');
            const bool negative = minus < colon && minus < text.find_first_of("0123456789");
            value = negative ? hours - part : hours + part;
        }
    }

    // A list item takes the code of a typed label of its computed list.
    if ((modes & kTypeMask) == kTypeListe && k >= kValeur && k <= kEValeur && IsEmpty(value) &&
        !text.empty()) {
        const FieldId listId = MakeFieldId(NumberOf(id), kListe);
        Fract64 unused;
        std::string list;
        EvaluateOnRead(*item, listId, period, listId, unused, list);
        ListValueOfLabel(list, text, value);
    }

    if (item->GetGenre() == kDonnee && (modes & kModeAlpha) != 0) {
        SetText(text, fieldId, period, mode);
    } else if (!text.empty() && IsDateField(*item, k)) {
        std::string date = text[0] == '*' ? text.substr(1) : text;
        const int year = ProcessedYear();
        if (year > 0)
            date += "." + std::to_string(year);
        const int pivot = special == kSpecialBirthDate   ? kPivotBirthDate
                          : special == kSpecialEntryDate ? kPivotEntryDate
                                                         : kPivotOtherDate;
        int32_t day = 0;
        if (ParseDateText(nullptr, date.c_str(), day, pivot) != 0) {
            ShowMessage(kMsgBadDate);
            return 1;
        }
        value = Fract64(int64_t(day));
    }

    if (k == kValeur && IsNegatif(*item) && !IsEmpty(value)) {
        const size_t sign = text.find_first_of("+-");
        const size_t digit = text.find_first_of("0123456789");
        if (sign != std::string::npos && sign < digit)
            value = -value;
    }

    SetValue(value, fieldId, period, mode);
    const int result = check ? CheckSpecialField(*item, period) : 0;

    if (mode == CDataBlock::kEntered) {
        if ((item->GetModes2() & kMode2SaisieGroupe) != 0 && m_group != nullptr) {
            m_group->SetValue(value, fieldId, period, CDataBlock::kEnteredIfNone);
        }
        if ((item->GetModes2() & kMode2SaisieGlobale) != 0 && m_company != nullptr) {
            m_company->SetValue(value, fieldId, period, CDataBlock::kEnteredIfNone);
        }
    }
    return result;
}

int CValueSet::SetFromTextByRef(const std::string& text, const std::string& ref, int period, int mode)
{
    FieldId id = 0;
    if (FindRubValueByRef(ref, id) == nullptr)
        return 0;
    return SetFromText(text, id, period, mode, true);
}

int CValueSet::CheckSpecialFieldByNumber(int itemNumber, int period)
{
    const CRubrique* item =
        m_table != nullptr && itemNumber > 0 ? m_table->FindByNumber(FieldId(itemNumber)) : nullptr;
    return item != nullptr ? CheckSpecialField(*item, period) : 0;
}

int CValueSet::CheckSpecialField(const CRubrique& item, int period)
{
    constexpr int kRead = -1;
    constexpr int kWrite = CDataBlock::kEntered;
    std::string avs;
    GetText(avs, SpecialFieldId(kSpecialOldAvs), period, kRead);
    const std::string before = avs;
    std::string surname;
    Fract64 sex;

    switch (item.GetSpecialNumber()) {
    case kSpecialSurname:
        GetText(surname, SpecialFieldId(kSpecialSurname), period, kRead);
        if (avs.size() < 4)
            avs = kAvsNotGiven;
        if (avs.size() == kOldAvsLength && !surname.empty())
            avs.replace(0, 3, SurnameCode(surname));
        break;

    case kSpecialSex:
        GetValue(sex, SpecialFieldId(kSpecialSex), period, kRead);
        // Only a digit is moved: a number not given yet keeps its 'x'.
        if (!IsEmpty(sex) && avs.size() == kOldAvsLength && IsDigit(avs[7])) {
            if (sex >= Fract64(1)) {
                if (avs[7] < '5')
                    avs[7] = char(avs[7] + 4);
            } else if (avs[7] > '4') {
                avs[7] = char(avs[7] - 4);
            }
        }
        break;

    case kSpecialOldAvs: {
        std::string digits;
        if (avs.size() >= 3) {
            std::string tail = avs.substr(avs.size() - 3);
            for (char& c : tail) {
                if (c == 'x')
                    c = '0';
            }
            digits = avs.substr(0, avs.size() - 3) + tail;
            KeepDigits(digits);
        }
        if (digits.size() != 11 || avs.size() != kOldAvsLength || avs[3] != '.' || avs[6] != '.' ||
            avs[10] != '.' || avs[9] == 'x') {
            ShowMessage(kMsgBadAvs);
            return 1;
        }
        // Birth year: the latest century that puts it more than ten years
        // before the processed year.
        const int processed = ProcessedYear();
        int year = processed / 100 * 100 + (avs[4] - '0') * 10 + (avs[5] - '0');
        while (year >= processed - 10)
            year -= 100;
        int q = avs[7] - '0';
        const bool woman = q >= 5;
        if (woman)
            q -= 4;
        int month = q * 3 - 2;
        int day = (avs[8] - '0') * 10 + (avs[9] - '0');
        while (day > 31) {
            day -= 31;
            ++month;
        }
        SetValue(Fract64(woman ? 1 : 0), SpecialFieldId(kSpecialSex), period, kWrite);
        // A day or month that does not exist gives no birth date: the one
        // stored stays.
        int32_t birth = 0;
        if (DateToDayNumber(year, month, day, birth) == 0) {
            SetValue(Fract64(int64_t(birth)), SpecialFieldId(kSpecialBirthDate), period, kWrite);
        }
        return 0;
    }

    case kSpecialBirthDate: {
        GetText(surname, SpecialFieldId(kSpecialSurname), period, kRead);
        std::string plain;
        for (char c : avs) {
            if (c != '.' && c != ' ')
                plain.push_back(c);
        }
        avs.clear();
        for (size_t i = 0; i < plain.size(); ++i) {
            if (i == 3 || i == 5 || i == 8)
                avs.push_back('.');
            avs.push_back(plain[i]);
        }
        if (avs.size() < kOldAvsLength)
            avs = SurnameCode(surname) + std::string(kAvsNotGiven).substr(3);
        Fract64 birth;
        GetValue(birth, SpecialFieldId(kSpecialBirthDate), period, kRead);
        if (avs.size() == kOldAvsLength && !surname.empty() && !IsEmpty(birth)) {
            GetValue(sex, SpecialFieldId(kSpecialSex), period, kRead);
            int y = 0;
            int m = 0;
            int d = 0;
            DayNumberToDate(int32_t(birth), y, m, d);
            // A stored day outside the calendar has no digits to give.
            if (y < 1900 || y > 2099)
                break;
            const int quarter = (m - 1) / 3 + 1;
            const int inQuarter = (m - 1) % 3 + 1;
            int qdd = quarter * 100 + (inQuarter - 1) * 31 + d;
            if (!IsEmpty(sex) && sex >= Fract64(1))
                qdd += 400;
            avs.replace(3, 7, "." + TwoDigits(y % 100) + "." + std::to_string(qdd));
            SetValue(Fract64(qdd > 499 ? 1 : 0), SpecialFieldId(kSpecialSex), period, kWrite);
        }
        break;
    }

    case kSpecialNewAvs: {
        std::string number;
        GetText(number, SpecialFieldId(kSpecialNewAvs), period, kRead);
        KeepDigits(number);
        if (number.size() != 13 || CheckAvsDigit(number) == 0) {
            ShowMessage(kMsgBadAvs);
            return 1;
        }
        if (number.compare(0, 3, "756") != 0) {
            ShowMessage(kMsgNotSwissAvs);
            return 1;
        }
        const std::string formatted = number.substr(0, 3) + "." + number.substr(3, 4) + "." +
                                      number.substr(7, 4) + "." + number.substr(11, 2);
        SetText(formatted, SpecialFieldId(kSpecialNewAvs), period, kWrite);
        return 0;
    }

    default:
        return 0;
    }
    if (avs != before)
        SetText(avs, SpecialFieldId(kSpecialOldAvs), period, kWrite);
    return 0;
}
