// A presentation object's lines of the text dump.
#include <ostream>

#include "duzazore/layout/CGraObject.h"
#include "duzazore/layout/PresDumpLines.h"

namespace {

// The heading line of a kind; yes/no cells and conditional lines have none.
const char* DumpHeading(int32_t kind)
{
    switch (kind) {
    case CGraObject::kText:
        return "\nTEXT:\n";
    case CGraObject::kRect:
        return "\nRECT:\n";
    case CGraObject::kGroup:
        return "\nGROUP:\n";
    case CGraObject::kLine:
        return "\nLINE:\n";
    case CGraObject::kImage:
        return "\nIMAGE:\n";
    case CGraObject::kAlpha:
        return "\nALPHA:\n";
    case CGraObject::kNumber:
        return "\nNUM:\n";
    case CGraObject::kDate:
        return "\nDATE:\n";
    case CGraObject::kTime:
        return "\nTIME:\n";
    case CGraObject::kMoney:
        return "\nFIX\n:";
    case CGraObject::kCalc:
        return "\nCALC:\n";
    // The caller streams the result unchecked, so a kind without a heading must give an empty
    // string; streaming a null pointer would be undefined.
    default:
        return "";
    }
}

}  // namespace

// Writes the heading and then the same sequence of entries for every kind, in a fixed order. The
// points go out as stored, without sorting them into upper left and lower right as GetRect does.
void CGraObject::WriteTextDump(std::ostream& out) const
{
    out << DumpHeading(m_kind);
    presdump::Point(out, "Point1=", m_p1);
    presdump::Point(out, "Point2=", m_p2);
    presdump::Text(out, "Field=", m_reference);
    presdump::ValueList(out, "Justification=", {m_alignment});
    presdump::ValueList(out, "Somme mois=", {m_periodCumul});
    presdump::ValueList(out, "Somme empl=", {m_employeeCumul});
    presdump::ValueList(out, "bCompress=", {m_compress});
    out << "Fonte= " << m_font.faceName << " height=" << m_font.height << '\n';
    // Only a text object hands over m_text itself; the other kinds write the single string that
    // GetLabel(true) returns.
    if (m_kind == kText)
        presdump::LanguageForm(out, "Texte=", m_text);
    else
        presdump::Text(out, "Texte=", GetLabel(true));
    const CRectAspect& a = m_aspect;
    // The flags are cast because the list takes signed values alongside the border widths and the
    // radius.
    presdump::Named(out, "RectAspect=",
                    {{"left", a.left},
                     {"right", a.right},
                     {"top", a.top},
                     {"bottom", a.bottom},
                     {"round", a.radius},
                     {"flags", int32_t(a.flags)}});
    const CDateAspect& d = m_dateFormat;
    // The parts and separators alternate in the order they are used, with the limit last.
    presdump::ValueList(out, "DateAspcec=", {d.part1, d.separator1, d.part2, d.separator2, d.part3, d.limit});
}
