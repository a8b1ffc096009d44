// Value sets: what an entry field shows, how typed text is stored, and the
// checks and derived values of the identity fields (surname, sex, birth
// date, the old and the 13-digit AVS numbers).
#include <string>

#include "duzazore/core/AccountChecks.h"
#include "duzazore/core/AmountText.h"
#include "duzazore/core/AvsNumber.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueFormat.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/CValueSetHost.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/Fract64Text.h"
#include "duzazore/core/ListChoice.h"
#include "duzazore/core/MonthName.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/core/TextUtil.h"
#include "platform/UiService.h"

namespace {

using namespace rub;

// Messages.
constexpr int kMsgBadAvs = 58;       // "Ce numéro AVS est incorrect."
constexpr int kMsgNotSwissAvs = 59;  // "Ce n'est pas un numéro AVS suisse."
constexpr int kMsgBadDate = 41017;   // "La date est incorrecte."
constexpr int kMsgExitBeforeEntry = 41303;
constexpr int kMsgWholeNumber = 47501;  // "Ce champ prend un nombre entier..."
constexpr int kMsgMonthNumber = 47502;  // "...un mois de l'année, son numéro de 1 à %1 ou son nom"
// The fewest letters and digits of an IBAN.
constexpr size_t kIbanShortest = 15;

// Pivot years of two-digit years typed into dates.
constexpr int kPivotBirthDate = 1920;
constexpr int kPivotEntryDate = 1940;
constexpr int kPivotOtherDate = 1980;

bool IsEmpty(const Fract64& v)
{
    return CDataBlock::IsEmpty(v);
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

void ShowMessage(int number, const std::vector<std::string>& args = {})
{
    platform::MessageBoxNumber(LangActiveTable(), number, args, platform::Buttons::Ok,
                               platform::Icon::Warning);
}

// The most decimals a typed number may have: what the field shows. Amounts
// of money show cents; a percentage of a data item five decimals; other
// numbers (rates, quantities) up to the six any value shows.
int TypedDecimals(const CRubrique& item, int k)
{
    const uint32_t modes = item.GetModes();
    if ((modes & kTypeMask) == kTypeEntier)
        return 0;
    if (item.GetGenre() == kDonnee)
        return (modes & kModePourcent) != 0 ? 5 : 2;
    return k == kValeur || k == kEValeur ? 2 : 6;
}

// Hours typed as "h:mm" in a field of hours. A colon in any other field,
// money above all, is no part of a number.
bool IsHoursAndMinutes(const CRubrique& item, FieldId id, const std::string& text)
{
    constexpr int kValueTypeHours = 6;
    return item.GetValueType(id) == kValueTypeHours && IsHoursAndMinutesText(text);
}

// A text field holds an IBAN when its name says so, or when what is typed
// has the shape and length of one.
bool HoldsIban(const CRubrique& item, FieldId id, const std::string& text)
{
    std::string name = item.GetName(id);
    StringToUpper(name);
    if (name.find("IBAN") != std::string::npos)
        return true;
    size_t characters = 0;
    for (char c : text)
        characters += c != ' ' ? 1 : 0;
    return characters >= kIbanShortest && LooksLikeIban(text);
}

// 0, or 1 once the message naming the field was shown.
int CheckTypedIban(const CRubrique& item, FieldId id, const std::string& text)
{
    if (TrimBlanks(text).empty() || !HoldsIban(item, id, text))
        return 0;
    std::vector<std::string> args;
    const int message = IbanEntryMessage(text, item.GetName(id), args);
    if (message == 0)
        return 0;
    ShowMessage(message, args);
    return 1;
}

}  // namespace

int CValueSet::GetEditText(std::string& out, FieldId fieldId, int period, int mode, bool markEntered) const
{
    return EditText(out, fieldId, period, mode, markEntered, false);
}

int CValueSet::GetReportText(std::string& out, FieldId fieldId, int period, int mode, bool markEntered) const
{
    return EditText(out, fieldId, period, mode, markEntered, true);
}

int CValueSet::EditText(std::string& out, FieldId fieldId, int period, int mode, bool markEntered,
                        bool typedDecimals) const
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
        if (typedDecimals)
            value.Round(Fract64(1, TypedDecimals(*item, k)), Fract64::Half::AwayFromZero);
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

int CValueSet::SetFromText(const std::string& text, FieldId fieldId, int period, int mode, bool check,
                           bool typed)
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
    const bool textField =
        (item->GetGenre() == kDonnee && (modes & kModeAlpha) != 0) || IsDateField(*item, k);
    const bool label =
        (modes & kTypeMask) == kTypeListe && text.find_first_of("0123456789") == std::string::npos;
    if (typed && !textField && !label) {
        const int decimals = TypedDecimals(*item, k);
        int message = 0;
        std::string argument = std::to_string(decimals);
        // A month is typed by its number or its name ("Dezember", "déc").
        const bool month = (item->GetModes2() & kMode2Mois) != 0;
        const int named = month ? MonthOfName(text) : 0;
        if (named != 0)
            value = Fract64(named);
        else if (colon == std::string::npos)
            message = ParseAmountText(text, decimals, value);
        else if (!IsHoursAndMinutes(*item, id, text))
            message = kMsgAmountNotNumber;
        // A whole number or a month says what it takes: 8.33 is no month,
        // nor is a word that names none.
        if (message == kMsgAmountTooPrecise && decimals == 0)
            message = month ? kMsgMonthNumber : kMsgWholeNumber;
        else if (message != 0 && month)
            message = kMsgMonthNumber;
        const int months = m_document != nullptr ? m_document->GetPeriodCount() : 12;
        if (month && (message == kMsgMonthNumber ||
                      (message == 0 && !IsEmpty(value) && (value < Fract64(1) || value > Fract64(months))))) {
            message = kMsgMonthNumber;
            argument = std::to_string(months);
        }
        if (message != 0) {
            ShowMessage(message, {argument});
            return 1;
        }
    }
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
        if (typed && CheckTypedIban(*item, id, text) != 0)
            return 1;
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
        if (check && ExitBeforeEntry(special, day, period)) {
            ShowMessage(kMsgExitBeforeEntry);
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

bool CValueSet::ExitBeforeEntry(int special, int32_t day, int period) const
{
    if (special != kSpecialEntryDate && special != kSpecialExitDate)
        return false;
    const int other = special == kSpecialEntryDate ? kSpecialExitDate : kSpecialEntryDate;
    Fract64 date;
    GetValue(date, SpecialFieldId(other), period, CDataBlock::kCarryForward);
    if (IsEmpty(date))
        return false;
    const int32_t otherDay = int32_t(date);
    return special == kSpecialEntryDate ? otherDay < day : day < otherDay;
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
    constexpr int kRead = CDataBlock::kCarryForward;
    constexpr int kWrite = CDataBlock::kEntered;
    std::string avs;
    GetText(avs, SpecialFieldId(kSpecialOldAvs), period, kRead);
    const std::string before = avs;
    std::string surname;
    Fract64 sex;

    switch (item.GetSpecialNumber()) {
    case kSpecialSurname:
        GetText(surname, SpecialFieldId(kSpecialSurname), period, kRead);
        SetOldAvsSurname(avs, surname);
        break;

    case kSpecialSex:
        GetValue(sex, SpecialFieldId(kSpecialSex), period, kRead);
        if (!IsEmpty(sex))
            SetOldAvsSex(avs, sex >= Fract64(1));
        break;

    case kSpecialOldAvs: {
        // The number is optional: a blank one is no error.
        if (TrimBlanks(avs).empty())
            return 0;
        OldAvsBirth birth;
        if (!DecodeOldAvs(avs, ProcessedYear(), birth)) {
            ShowMessage(kMsgBadAvs);
            return 1;
        }
        SetValue(Fract64(birth.woman ? 1 : 0), SpecialFieldId(kSpecialSex), period, kWrite);
        // A day or month that does not exist gives no birth date: the one
        // stored stays.
        int32_t day = 0;
        if (DateToDayNumber(birth.year, birth.month, birth.day, day) == 0)
            SetValue(Fract64(int64_t(day)), SpecialFieldId(kSpecialBirthDate), period, kWrite);
        return 0;
    }

    case kSpecialBirthDate: {
        avs = DottedOldAvs(avs);
        Fract64 birth;
        GetValue(birth, SpecialFieldId(kSpecialBirthDate), period, kRead);
        if (IsWholeOldAvs(avs) && !IsEmpty(birth)) {
            GetValue(sex, SpecialFieldId(kSpecialSex), period, kRead);
            const bool woman = !IsEmpty(sex) && sex >= Fract64(1);
            int y = 0;
            int m = 0;
            int d = 0;
            DayNumberToDate(int32_t(birth), y, m, d);
            // A stored day outside the calendar has no digits to give.
            if (EncodeOldAvsBirth(avs, y, m, d, woman))
                SetValue(Fract64(woman ? 1 : 0), SpecialFieldId(kSpecialSex), period, kWrite);
        }
        break;
    }

    case kSpecialNewAvs: {
        std::string number;
        GetText(number, SpecialFieldId(kSpecialNewAvs), period, kRead);
        if (TrimBlanks(number).empty())
            return 0;
        switch (FormatNewAvs(number, number)) {
        case NewAvsCheck::Bad:
            ShowMessage(kMsgBadAvs);
            return 1;
        case NewAvsCheck::NotSwiss:
            ShowMessage(kMsgNotSwissAvs);
            return 1;
        case NewAvsCheck::Valid:
            break;
        }
        SetText(number, SpecialFieldId(kSpecialNewAvs), period, kWrite);
        return 0;
    }

    default:
        return 0;
    }
    if (avs != before)
        SetText(avs, SpecialFieldId(kSpecialOldAvs), period, kWrite);
    return 0;
}
