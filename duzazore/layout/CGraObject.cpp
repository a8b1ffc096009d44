// Settings, copies, comparisons and references of a presentation object.
#include "duzazore/layout/CGraObject.h"

#include <cstring>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/layout/CPresDocument.h"
#include "duzazore/layout/PresDefaults.h"

namespace {

constexpr unsigned kStrNoName = 42053;  // "(sans nom)"

}  // namespace

CGraObject::CGraObject()
    : m_font(PresDefaultFont(0))
{
    InitValueFormat(m_numberFormat);
}

CRubriqueTable* CGraObject::Table() const
{
    return m_document ? m_document->GetRubriqueTable() : nullptr;
}

void CGraObject::SetGrid(bool on, int32_t stepX, int32_t stepY)
{
    m_gridOn = on ? 1 : 0;
    m_gridX = stepX;
    m_gridY = stepY;
}

void CGraObject::SetPoints(LayoutPoint p1, LayoutPoint p2)
{
    m_p1 = p1;
    m_p2 = p2;
}

std::string CGraObject::GetText() const
{
    return m_text.GetText(0, TextLanguage(), true);
}

void CGraObject::SetText(const std::string& text)
{
    m_text.SetText(text, 0, TextLanguage());
}

bool CGraObject::IsFieldKind(int32_t kind)
{
    return (kind >= kAlpha && kind <= kTime) || kind == kYesNo || kind == kMoney;
}

std::string CGraObject::GetReference() const
{
    return IsFieldKind(m_kind) || m_kind == kCondLine ? m_reference : std::string();
}

void CGraObject::SetReferenceById(rub::FieldId fieldId)
{
    if (fieldId == kFieldX) {
        m_reference = "X";
        return;
    }
    if ((uint32_t(fieldId) & 0xF0000000u) == kListFieldFlag) {
        m_reference = {char(fieldId & 0xFF), char((uint32_t(fieldId) >> 16) & 0xFF)};
        return;
    }
    CRubriqueTable* table = Table();
    m_reference = table ? table->GetFieldRef(fieldId) : std::string();
    if (CRubrique* item = table ? table->FindByNumber(fieldId) : nullptr)
        item->NoteFieldUse(rub::SubFieldOf(fieldId));
}

rub::FieldId CGraObject::GetFieldId() const
{
    if (m_reference == "X")
        return kFieldX;
    if (m_reference.size() == 2) {
        const uint32_t first = static_cast<unsigned char>(m_reference[0]);
        const uint32_t second = static_cast<unsigned char>(m_reference[1]);
        return rub::FieldId(kListFieldFlag | second << 16 | first);
    }
    const CRubriqueTable* table = Table();
    const rub::FieldId id = table && !m_reference.empty() ? table->FieldIdFromRef(m_reference) : 0;
    return id != 0 ? id : kFieldUnknown;
}

void CGraObject::SetLineWidth(int32_t lineWidth)
{
    m_lineWidth = lineWidth;
    const int32_t units = LineWidthUnits(lineWidth);
    m_aspect.left = m_aspect.right = m_aspect.top = m_aspect.bottom = units;
}

void CGraObject::SetColor(uint32_t color)
{
    m_color = color;
    m_aspect.backgroundColor = color;
}

void CGraObject::SetFont(const LogFont& font)
{
    auto take = [](auto& to, auto from) {
        if (from != 0)
            to = from;
    };
    take(m_font.height, font.height);
    take(m_font.width, font.width);
    take(m_font.weight, font.weight);
    take(m_font.charSet, font.charSet);
    take(m_font.outPrecision, font.outPrecision);
    take(m_font.clipPrecision, font.clipPrecision);
    take(m_font.quality, font.quality);
    take(m_font.pitchAndFamily, font.pitchAndFamily);
    if (font.faceName[0] != '\0')
        std::memcpy(m_font.faceName, font.faceName, sizeof(m_font.faceName));
    m_font.escapement = font.escapement;
    m_font.orientation = font.orientation;
    m_font.italic = font.italic;
    m_font.underline = font.underline;
    m_font.strikeOut = font.strikeOut;
}

int32_t CGraObject::GetPeriodCumul() const
{
    if (m_kind == kCondLine)
        return 0;
    if (m_kind != kCalc)
        return m_periodCumul;
    const std::string tokens = GetText();
    if (CalcHasKeyword(tokens, kKwTotAnnee))
        return kCumulYear;
    return CalcHasKeyword(tokens, kKwTotTrimestre) ? kCumulQuarter : 0;
}

int32_t CGraObject::GetEmployeeCumul()
{
    if (m_kind == kDate || m_kind == kTime || m_kind == kCondLine)
        return 0;
    if (m_employeeCumul > 5)
        m_employeeCumul = 1;
    return m_employeeCumul;
}

void CGraObject::SetNumberFormat(const CValueFormat& format)
{
    if ((m_kind >= kNumber && m_kind <= kTime) || m_kind == kMoney || m_kind == kCalc)
        m_numberFormat = format;
}

void CGraObject::SetLanguage(int32_t language)
{
    m_language = m_kind == kCalc ? 0 : language;
}

void CGraObject::SetDesignLanguage(int32_t language)
{
    SetLanguage(language);
    m_designLanguage = m_language;
}

void CGraObject::SetPrintMode(bool on)
{
    m_printMode = on ? 1 : 0;
    m_designDisplay = 0;
}

void CGraObject::SetImageSize(int32_t width, int32_t height)
{
    m_imageWidth = width;
    m_imageHeight = height;
}

void CGraObject::CopyFrom(const CGraObject& other)
{
    m_kind = other.m_kind;
    m_focus = other.m_focus;
    m_p1 = other.m_p1;
    m_p2 = other.m_p2;
    m_text = other.m_text;
    m_reference = other.m_reference;
    m_alignment = other.m_alignment;
    m_lineWidth = other.m_lineWidth;
    m_color = other.m_color;
    m_font = other.m_font;
    m_periodCumul = other.m_periodCumul;
    m_employeeCumul = other.m_employeeCumul;
    m_compress = other.m_compress;
    m_language = other.m_language;
    m_designLanguage = other.m_designLanguage;
    m_printMode = other.m_printMode;
    m_forPrinter = other.m_forPrinter;
    m_aspect = other.m_aspect;
    m_dateFormat = other.m_dateFormat;
    m_numberFormat = other.m_numberFormat;
}

bool CGraObject::IsSameContent(const CGraObject& other) const
{
    return m_kind == other.m_kind && m_p1 == other.m_p1 && m_p2 == other.m_p2 &&
           m_text.IsEqual(other.m_text) && m_reference == other.m_reference &&
           m_alignment == other.m_alignment && m_lineWidth == other.m_lineWidth && m_color == other.m_color &&
           m_periodCumul == other.m_periodCumul && m_employeeCumul == other.m_employeeCumul &&
           m_compress == other.m_compress;
}

int32_t CGraObject::GetUseKind(const std::string& ref) const
{
    if (ref.empty())
        return 0;
    if (m_reference == ref)
        return m_kind;
    if (HasCalcText() && GetText().find(ref) != std::string::npos)
        return m_kind;
    return 0;
}

bool CGraObject::UsesSortField() const
{
    const CRubriqueTable* table = Table();
    rub::FieldId fieldId = 0;
    const CRubrique* item = table ? table->FindByRef(m_reference, fieldId) : nullptr;
    return item != nullptr && item->GetSpecialNumber() == rub::kSpecialSortKey;
}

std::string CGraObject::GetLabel(bool forced) const
{
    if (!forced && !IsDesignDisplay())
        return std::string();
    if (IsFieldKind(m_kind)) {
        static const CRubriqueTable noItems;
        const CRubriqueTable* table = Table();
        std::string label;
        (table ? table : &noItems)->GetRefLabel(m_reference, label);
        return label;
    }
    if (m_kind != kCalc)
        return std::string();
    std::string text;
    const std::string tokens = GetText();
    if (!tokens.empty())
        DecompileCalcText(m_document ? m_document->GetReasonCodes() : nullptr, Table(), tokens, text);
    return text.empty() ? LangString(kStrNoName) : text;
}
