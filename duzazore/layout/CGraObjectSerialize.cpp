// Stored forms of a presentation object: chunk "GOBJ" with the upgrades of
// its older versions, and the record of older documents.
#include <algorithm>
#include <string>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/COldArchive.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/layout/CGraObject.h"
#include "duzazore/layout/DateAspectChunk.h"

namespace {

std::string KeywordToken(int code)
{
    return {kCalcKeywordByte, static_cast<char>(code)};
}

// The closing "1" is the sub-field digit, which stands after the eight characters of the
// identifier.
std::string ValueRefToken(const char* ident)
{
    return std::string(1, kCalcRefByte) + ident + "1";
}

// TOTANNEE ( r1 + r2 + r3 ): the calculation that replaced the retired
// yearly-total field of older documents.
std::string YearTotalCalc()
{
    return KeywordToken(kKwTotAnnee) + KeywordToken(kKwOpen) + ValueRefToken("1IME4D5U") +
           KeywordToken(kKwPlus) + ValueRefToken("NPMGCEGW") + KeywordToken(kKwPlus) +
           ValueRefToken("DNSJPTX3") + KeywordToken(kKwClose);
}

// A reference is replaced only when it equals the old one in full, sub-field digit included.
struct RenamedRef {
    const char* from;
    const char* to;
};

// Fields renamed before version 8.
const RenamedRef kRenamedBefore8[] = {{"VXMMT6AT1", "2M6XOX2G1"}, {"YMLU1HS41", "J4PRKGLA1"}};
// Set-and-row references left by the conversion of older documents.
const RenamedRef kOldSourceRefs[] = {
    {"5 - 3", "WRTUFI6H1"}, {"5 - 4", "B3HBKDC61"}, {"1 - 148", "EQXQZKVW1"}};
const char* const kOldYearTotalRef = "1 - 159";

}  // namespace

// One sequence serves both loading and storing, so the order of the calls is the stored layout and
// must not change without a new version. Returns false when the chunk was missing.
bool CGraObject::Serialize(CChunkArchive& ar)
{
    ar.BeginChunk("GOBJ", 11);
    const bool present = !ar.IsChunkMissing();
    const int version = ar.GetChunkVersion();
    const bool loading = !ar.IsStoring();
    ar.XferIntAsShort(m_kind);
    for (int32_t* v : {&m_p1.x, &m_p1.y, &m_p2.x, &m_p2.y})
        ar.XferIntAsShort(*v);
    // Up to version 2, two numbers stood where the reference is now. They must be read past, or
    // the following fields would be taken from the wrong place.
    if (loading && version <= 2) {
        int32_t ignored = 0;
        ar.XferIntAsShort(ignored);
        ar.XferIntAsShort(ignored);
        m_reference.clear();
    } else {
        ar.XferString(m_reference);
    }
    ar.XferIntAsShort(m_alignment);
    ar.XferIntAsShort(m_lineWidth);
    ar.XferDWord(m_color);
    ar.XferIntAsShort(m_periodCumul);
    // The member is signed but passes through an unsigned variable, which is copied back
    // afterwards in both directions.
    uint32_t employeeCumul = uint32_t(m_employeeCumul);
    ar.XferUIntAsWord(employeeCumul);
    m_employeeCumul = int32_t(employeeCumul);
    ar.XferIntAsShort(m_compress);
    SerializeLogFont(ar, m_font);
    m_text.Serialize(ar);
    if (loading && version < 6) {
        std::string ignored;
        for (int i = 0; i < 3; ++i)
            ar.XferString(ignored);
    }
    SerializeAspect(ar, m_aspect);
    SerializeDateFormat(ar, m_dateFormat);
    SerializeValueFormat(ar, m_numberFormat);
    ar.EndChunk();
    // The reference goes first: it can turn the object into a calculation with a new text, which
    // the second step then examines.
    if (loading) {
        UpgradeReference(version);
        UpgradeCalcTexts(version);
    }
    return present;
}

// The steps build on each other. The digit is moved first because the rename table has it at the
// end: in version 3, "1VXMMT6AT" becomes "VXMMT6AT1" and then "2M6XOX2G1".
void CGraObject::UpgradeReference(int version)
{
    if (version < 4 && m_reference.size() == 9) {
        // The sub-field digit was written before the identifier.
        m_reference = m_reference.substr(1) + m_reference[0];
    }
    if (version < 8) {
        for (const RenamedRef& r : kRenamedBefore8) {
            if (m_reference == r.from) {
                m_reference = r.to;
                break;
            }
        }
    }
    // A hyphen marks a set-and-row reference such as "5 - 3". This part has no version test,
    // because such a reference can survive in a document that was stored again later. One found in
    // neither list stays as it is.
    if (m_reference.find('-') == std::string::npos)
        return;
    if (m_kind == kCalc || m_kind == kText) {
        m_reference.clear();
        return;
    }
    for (const RenamedRef& r : kOldSourceRefs) {
        if (m_reference == r.from) {
            m_reference = r.to;
            return;
        }
    }
    // The kind changes along with the text, since a calculation now supplies the value and the
    // reference must be empty.
    if (m_reference == kOldYearTotalRef) {
        m_reference.clear();
        m_kind = kCalc;
        SetText(YearTotalCalc());
    }
}

void CGraObject::UpgradeCalcTexts(int version)
{
    // Storing writes version 11, so a text saved in the present form is not converted a second
    // time.
    if (!HasCalcText() || version > 10)
        return;
    for (int language = 0; language < CLangStr::kSlots; ++language) {
        // Held by reference, so that the conversions change the slot itself.
        std::string& tokens = m_text.GetSlot(language);
        CCalcul::UpgradeRenamedRubriques(tokens);
        ToggleDeductionSignRefs(tokens);
        if (version < 9)
            CCalcul::UpgradeSubmitFilters(tokens);
    }
}

// The old record has no names or lengths for its fields: each value, even an unused one, must be
// read in turn to reach the next.
void CGraObject::ReadOldFormat(COldArchive& ar)
{
    ar.ReadWord();  // record version
    m_kind = ar.ReadShort();
    for (int32_t* v : {&m_p1.x, &m_p1.y, &m_p2.x, &m_p2.y})
        *v = ar.ReadShort();
    // The row comes before the set in the record, the reverse of the argument order of
    // OldSourceReference.
    const int row = ar.ReadWord();
    const int set = ar.ReadWord();
    ar.ReadWord();
    m_reference = OldSourceReference(set, row);
    ar.ReadWord();
    ar.ReadWord();
    m_alignment = ar.ReadShort();
    m_lineWidth = ar.ReadShort();
    m_color = ar.ReadDWord();
    m_periodCumul = ar.ReadShort();
    m_employeeCumul = ar.ReadWord();
    m_compress = ar.ReadWord();
    ReadOldLogFont(ar, m_font, 1);
    m_text.SerializeOld(ar, false);
    const auto& slots = m_text.Slots();
    // A rectangle loses any text it carried. For a calculated text the references are converted,
    // provided that a table is available.
    if (std::any_of(slots.begin(), slots.end(), [](const std::string& s) { return !s.empty(); })) {
        if (m_kind == kRect)
            m_text = CLangStr();
        else if (const CRubriqueTable* table = HasCalcText() ? Table() : nullptr)
            table->ConvertOldRefs(m_text);
    }
    for (int i = 0; i < 3; ++i)
        ar.ReadString();
    ReadOldAspect(ar, m_aspect);
    ReadOldDateFormat(ar, m_dateFormat);
    ReadOldValueFormat(ar, m_numberFormat);
}

// Tries the table first, then the readable form, and otherwise gives an empty reference. Set 5 and
// row 3, if not in the table, give "5 - 3", which UpgradeReference maps to "WRTUFI6H1". Row 0xFFFF
// is never kept.
std::string CGraObject::OldSourceReference(int set, int row) const
{
    rub::FieldId fieldId = 0;
    const CRubriqueTable* table = Table();
    if (const CRubrique* item = table ? table->FindByGralmSource(set, row, fieldId) : nullptr)
        return item->GetIdent(fieldId);
    // Kept readable, so that a later reading can still map the fields that
    // items took over under another name.
    if (set < 20 && row != 0xFFFF)
        return std::to_string(set) + " - " + std::to_string(row);
    return std::string();
}
