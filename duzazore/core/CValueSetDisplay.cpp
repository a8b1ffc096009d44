// Value sets: the text of a value in a presentation cell.
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"

namespace {

using namespace rub;

// Special fields shown by their text: sex, the employee's language and the
// program's language.
bool IsShownAsText(int special)
{
    return special == 3 || special == 20 || special == 52;
}

}  // namespace

// The return value tells whether there is something to show: 0 for a value set without a table or
// an unknown reference, with out left empty by the clear at the start.
int CValueSet::GetDisplayText(std::string& out, const std::string& ref, int period, int mode,
                              const CDateAspect* aspect, const CValueFormat* format,
                              const DateDisplayRange* range, int language) const
{
    out.clear();
    if (m_table == nullptr)
        return 0;
    FieldId id = 0;
    const CRubrique* item = m_table->FindByRef(ref, id);
    if (item == nullptr)
        return 0;
    const uint32_t modes = item->GetModes();
    const uint32_t type = modes & kTypeMask;
    const int special = item->GetSpecialNumber();

    // The genre test covers only text and list items; the three special numbers take this path
    // whatever their genre.
    if ((item->GetGenre() == kDonnee && ((modes & kModeAlpha) != 0 || type == kTypeListe)) ||
        IsShownAsText(special)) {
        // Only a value entered as such counts as 1; any other result code gives 0.
        return GetText(out, id, period, mode) == CDataBlock::kResultEntered ? 1 : 0;
    }
    Fract64 value;
    if (type == kTypeOuiNon) {
        GetValue(value, id, period, mode);
        // Emptiness is tested before the comparison. Empty, 0 and negative values give a blank, 1
        // gives X, and the cell counts as filled either way.
        out.assign(1, !CDataBlock::IsEmpty(value) && value > Fract64(0) ? 'X' : ' ');
        return 1;
    }
    GetValue(value, id, period, mode, true);
    return item->FormatValue(id, out, value, period, aspect, format, range, language);
}
