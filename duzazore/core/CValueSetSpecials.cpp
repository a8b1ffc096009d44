// Value sets: the special fields that the document answers or that are
// shown by their number, and reads and writes by reference.
#include <cstring>

#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/CValueSetHost.h"
#include "duzazore/core/SpecialFields.h"

namespace {

using namespace rub;

// Texts by number.
constexpr unsigned kStrMan = 186;
constexpr unsigned kStrWoman = 187;
// Added to the stored language number: 0 gives text 20, 2 gives text 22.
constexpr unsigned kStrFirstLanguage = 20;
constexpr unsigned kStrFirstNationality = 400;
constexpr unsigned kStrNationalityUnknown = 428;  // "<à préciser>"
constexpr unsigned kStrNationalityOther = 429;    // "Autre nationalité"
constexpr unsigned kStrClassBase = 804;           // 805 is class 1
// A stored value, not a text number: -2 selects the text for another nationality, while other
// negative values show the unknown one.
constexpr int kNationalityOther = -2;

// Fund lists of the document: 0 sickness and APG, 1 LPP.
constexpr int kSicknessList = 0;
constexpr int kLppList = 1;

bool IsEmpty(const Fract64& v)
{
    return CDataBlock::IsEmpty(v);
}

// True when the calculation refers to that field of the item (identifier and
// sub-field digit).
bool CalcRefersTo(const std::string& tokens, const std::string& ident, int k)
{
    // The comparison below reads kCalcIdentLength bytes of ident, so an identifier of another
    // length must stop here.
    if (ident.size() != size_t(kCalcIdentLength))
        return false;
    const char* p = tokens.c_str();
    // Steps from token to token by the size each one reports, so that bytes inside a longer token
    // are not taken for the start of a reference. A size of zero or less ends the walk.
    for (int size = CalcTokenSize(p); size > 0; p += size, size = CalcTokenSize(p)) {
        // A reference token is the reference byte, the identifier, then the sub-field as one digit
        // character, so k must lie between 0 and 9.
        if (size == kCalcRefTokenSize && p[0] == kCalcRefByte &&
            std::memcmp(p + 1, ident.data(), size_t(kCalcIdentLength)) == 0 &&
            p[1 + kCalcIdentLength] == char('0' + k)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// False means that the document has no answer for this field; out is then untouched, so the caller
// can go on to the stored value.
bool CValueSet::AnswerSpecialValue(Fract64& out, int special, int k) const
{
    if (m_document == nullptr)
        return false;
    int64_t answer = 0;
    // The always-save flag is answered on kEValeur, whereas the other document fields are answered
    // on kValeur only.
    if (k == kEValeur && special == kSpecialAlwaysSave) {
        answer = m_document->GetAlwaysSave() ? 1 : 0;
    } else if (k != kValeur) {
        return false;
    } else {
        switch (special) {
        case kSpecialSelectedPeriod:
            // The document counts periods from 0 and the field from 1: index 0 reads as 1, index
            // 53 as 54.
            answer = m_document->GetCurrentPeriod() + 1;
            break;
        case kSpecialSelectedEmployee:
            answer = m_document->GetCurrentEmployee();
            break;
        case kSpecialToday:
            answer = m_document->GetToday();
            break;
        case kSpecialYear:
            answer = m_document->GetYear();
            break;
        case kSpecialPeriodCount:
            answer = m_document->GetPeriodCount();
            break;
        default:
            return false;
        }
    }
    out = Fract64(answer);
    return true;
}

// When it returns true, code holds the result of reading the stored value and out the text made
// from it. When it returns false, neither has been changed.
bool CValueSet::AnswerSpecialText(std::string& out, int& code, const CRubValue& value, FieldId id,
                                  int special, int period, int mode) const
{
    if (SubFieldOf(id) != kValeur)
        return false;
    Fract64 number;
    switch (special) {
    case kSpecialSex:
        code = value.GetValue(number, id, period, mode, false);
        // An empty value is shown like 0, with the text for a man; 1 and above give the text for a
        // woman.
        out = LangString(IsEmpty(number) || number < Fract64(1) ? kStrMan : kStrWoman);
        return true;
    case kSpecialEmployeeLanguage:
        code = value.GetValue(number, id, period, mode, false);
        out = IsEmpty(number) || number < Fract64(0)
                  ? std::string()
                  : LangString(kStrFirstLanguage + uint32_t(int32_t(number)));
        return true;
    case kSpecialNationality: {
        code = value.GetValue(number, id, period, mode, false);
        // Empty is turned into -1, which falls among the unknown nationalities. A stored 5 gives
        // text 400 + 5 = 405.
        const int n = IsEmpty(number) ? -1 : int32_t(number);
        out = LangString(n == kNationalityOther ? kStrNationalityOther
                         : n < 0                ? kStrNationalityUnknown
                                                : kStrFirstNationality + uint32_t(n));
        return true;
    }
    case kSpecialEmployeeClass:
        code = value.GetValue(number, id, period, mode, false);
        // Classes start at 1, so 0 shows nothing; class 2 gives text 804 + 2 = 806.
        out = IsEmpty(number) || number <= Fract64(0) ? std::string()
                                                      : LangString(kStrClassBase + uint32_t(int32_t(number)));
        return true;
    case kSpecialTaxTable:
        code = value.GetValue(number, id, period, mode, false);
        // Without a document this still counts as answered, with an empty text, unlike the funds
        // below.
        out = IsEmpty(number) || m_document == nullptr ? std::string()
                                                       : m_document->GetTaxTableName(int32_t(number));
        return true;
    case kSpecialFundLpp:
    case kSpecialFundSickness: {
        // Only the document can turn the identifier into a name, so without one the field is
        // declined before anything is read.
        if (m_document == nullptr)
            return false;
        std::string ident;
        code = value.GetText(ident, id, period, mode);
        out = ident.empty()
                  ? std::string()
                  : m_document->GetFundName(special == kSpecialFundLpp ? kLppList : kSicknessList, ident);
        return true;
    }
    default:
        return false;
    }
}

// The year held by the value set comes first and the document's year is the fallback. The result
// is 0 when neither exists, and SetFromText then adds no year to a typed date.
int CValueSet::ProcessedYear() const
{
    Fract64 year;
    GetValue(year, SpecialFieldId(kSpecialYear), -1, CDataBlock::kCarryForward);
    if (!IsEmpty(year))
        return int32_t(year);
    return m_document != nullptr ? m_document->GetYear() : 0;
}

int CValueSet::GetValueByRef(Fract64& out, const std::string& ref, int period, int mode) const
{
    // Set before the lookup, so that an unknown reference does not leave the caller with an
    // earlier number.
    out = Fract64::NaN();
    FieldId id = 0;
    if (FindRubValueByRef(ref, id) == nullptr)
        return CDataBlock::kResultInvalid;
    return GetValue(out, id, period, mode);
}

int CValueSet::SetValueByRef(const Fract64& value, const std::string& ref, int period, int mode)
{
    FieldId id = 0;
    if (FindRubValueByRef(ref, id) == nullptr)
        return 0;
    return SetValue(value, id, period, mode);
}

// True when the item's amount was entered, the asked determinant or quantity was not, and that
// field's own calculation does not use the amount. Other sub-fields give false.
bool CValueSet::IsAmountEntered(FieldId fieldId, int period) const
{
    const int k = SubFieldOf(fieldId);
    if (k != kDeterminant && k != kQuantite)
        return false;
    const CRubValue* value = GetRubValue(fieldId);
    const CRubrique* item = value != nullptr ? value->GetRubrique() : nullptr;
    if (item == nullptr || !item->IsUsed(kValeur))
        return false;
    // Both tests are needed: the result code must say entered and the number itself must not be
    // empty.
    const auto entered = [&](FieldId id) {
        Fract64 v;
        return value->GetValue(v, id, period, CDataBlock::kEnteredOnly, false) ==
                   CDataBlock::kResultEntered &&
               !IsEmpty(v);
    };
    // An entry in the asked field itself wins over the entered amount.
    if (entered(fieldId) || !entered(MakeFieldId(item->GetNumero(), kValeur)))
        return false;
    const CRubField* field = item->GetField(k);
    // A field without a definition has no calculation that could refer to the amount, so it counts
    // as true; the null test must come before the calculation is read.
    return field == nullptr || !CalcRefersTo(field->calcul.GetText(), item->GetIdent(), kValeur);
}
