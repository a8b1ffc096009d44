// Evaluation of a presentation for one owner and period: every object's
// value text, the rows of computed lists repeated once per salary item that
// has something to show, and the collapse table that takes the zones of
// empty conditional lines out of the printed layout.
#include <algorithm>
#include <set>
#include <string>

#include "duzazore/calc/CCalcState.h"
#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/calc/CalcFilter.h"
#include "duzazore/calc/CalcValue.h"
#include "duzazore/calc/EvaluateCalc.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/Fract64Text.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CPresDocument.h"

namespace {

constexpr unsigned kStrEvalError = 41040;  // "Erreur d'évaluation"
// Slack in layout units around the body's bounds when choosing the objects that a body-only
// evaluation touches.
constexpr int32_t kBodyTolerance = 5;
// Caps the cells gathered into one list row; the search for further cells stops there.
constexpr size_t kMaxRowCells = 100;
// Field ids of list cells whose text may hold a filter: the value of an
// indemnity or of a deduction.
constexpr rub::FieldId kFilterCellIndemnity = 0x20010002;
constexpr rub::FieldId kFilterCellDeduction = 0x20010004;

// ExpandListRow's row test and EvaluateObject both rely on this answer, so a cell that prints a
// description is also judged as one when its row is kept or dropped.
bool AsksDescription(const CValueFormat& f)
{
    return f.showItemNumber != 0 || f.showItemName != 0 || f.determinantGross != 0;
}

bool AsksPostingText(const CValueFormat& f)
{
    return f.postingPart >= 1 && f.postingPart <= 5;
}

// The owner's value of a special field for the period as an integer; -1
// when empty.
int SpecialInt(const CValueSet* set, int special, int period)
{
    // Starting from the empty number means that a null set gives -1 like a missing value, which
    // callers use as their "not known" answer.
    Fract64 value = CalcEmptyNumber();
    if (set != nullptr)
        set->GetValue(value, rub::SpecialFieldId(special), period, -1);
    if (IsCalcEmpty(value))
        return -1;
    return int32_t(value);
}

// The two characters of a list reference are raw bytes, not text: the first is a mask of item
// kinds, the second the sub-field number. ExpandListRow decodes both.
bool IsListRef(const std::string& ref)
{
    return ref.size() == 2;
}

}  // namespace

// The object's own date format, with the yearly and quarterly settings replaced by those of the
// presentation.
CDateAspect CGraList::GetDateAspect(const CGraObject& object) const
{
    CDateAspect aspect = object.GetDateFormat();
    aspect.yearly = m_year;
    aspect.quarterly = m_quarter;
    return aspect;
}

// Fills the objects' value texts; ComputeCollapse reads them, so it has to run afterwards. The
// result tells whether the owner has a period start for the period, not whether the calculations
// succeeded. A null dc evaluates without drawing.
bool CGraList::Evaluate(CDrawSurface* dc, const CValueFormat* defaultFormat, CValueSet* set, int period,
                        int initMode)
{
    // A yearly presentation ignores the caller's period, and this must come before the first value
    // is read.
    if (m_year != 0)
        period = kYearPeriod;
    if (set == nullptr && m_document != nullptr)
        set = m_document->GetCompany();
    const int sex = SpecialInt(set, rub::kSpecialSex, period);
    // A print language of -1 means none is imposed, and the employee's own language is used.
    const int printLanguage = m_document != nullptr ? m_document->GetPrintLanguage() : -1;
    SetLanguage(printLanguage != -1 ? printLanguage : SpecialInt(set, rub::kSpecialEmployeeLanguage, period));
    // The calculations write their texts (month names, notes) in the language
    // of the printed texts, whatever the program's. Forced: a language whose
    // table is not loaded takes its month names from the program's table,
    // which holds every language's.
    LangPush(m_language, true);
    // Runs before the objects so that their calculations see what the initial one leaves behind.
    // In the other modes the temporary variables are not cleared here.
    if (initMode == kInitRun)
        RunInitCalc(set, period);
    for (const auto& object : m_objects)
        EvaluateObject(*object, defaultFormat, set, period, sex, initMode);
    LangPop();
    if (dc != nullptr)
        DrawJoinedCells(*dc);
    return SpecialInt(set, rub::kSpecialPeriodStart, period) != -1;
}

// Evaluated for its side effects only: number, text and type are dropped. The temporary variables
// are cleared even when there is no calculation, so that nothing carries over from the previous
// owner.
void CGraList::RunInitCalc(CValueSet* set, int period)
{
    ClearCalcTempVars();
    if (m_initCalc.empty() || set == nullptr)
        return;
    int type = kCalcTypeNone;
    Fract64 number;
    std::string text;
    int consumed = 0;
    // No format: the document's default.
    EvaluateCalc(set, 0, 0, nullptr, nullptr, m_initCalc.c_str(), type, number, text, consumed, 0, -1, period,
                 -1, kLastCalcPeriod);
}

// Sorts the object into one of three cases: an unexpanded list cell shows its label, a reference
// is formatted by the document, and a calculation or conditional line without a reference is
// computed. Everything else, and whatever a body-only run skips, keeps its present value text.
void CGraList::EvaluateObject(CGraObject& object, const CValueFormat* defaultFormat, CValueSet* set,
                              int period, int sexContext, int initMode)
{
    const CValueFormat& fmt = object.GetNumberFormat();
    const std::string ref = object.GetReference();
    if (IsListRef(ref)) {
        object.SetValueText(object.GetLabel(true));
        return;
    }
    if (!ref.empty()) {
        if (m_document == nullptr || (initMode == kInitBodyOnly && !NearBody(object)))
            return;
        // The order sets the priority when a format asks for several things: description, then
        // posting text, then the value.
        if (AsksDescription(fmt)) {
            object.SetValueText(m_document->GetRubriqueDescription(
                ref, fmt.determinantGross, fmt.showItemNumber != 0, fmt.showItemName != 0,
                fmt.showFullName != 0, set, m_language));
        } else if (AsksPostingText(fmt)) {
            object.SetValueText(m_document->GetRubriquePostingText(ref, fmt.postingPart, false));
        } else {
            object.SetValueText(m_document->FormatRubriqueValue(
                ref, set, period, GetDateAspect(object), fmt, object.GetEmployeeCumul(),
                object.GetPeriodCumul(), sexContext, m_language));
        }
        return;
    }
    if (object.GetKind() != CGraObject::kCalc && object.GetKind() != CGraObject::kCondLine)
        return;
    const int32_t top = object.GetRect(false, false).top;
    // Only the top edge counts here. With body bounds at 200 and 600, tops from 196 to 604 are
    // accepted.
    const bool inBody = top > GetBand(1) - kBodyTolerance && top < GetBand(2) + kBodyTolerance;
    if (initMode == kInitBodyOnly && !inBody)
        return;
    object.SetValueText(EvaluateCalcText(object, defaultFormat, set, period, sexContext));
}

bool CGraList::NearBody(const CGraObject& object) const
{
    // A conditional line may collapse zones that move the body.
    if (object.GetKind() == CGraObject::kCondLine)
        return true;
    // An overlap test, unlike the top-edge test for calculations: a tall object that starts above
    // the body and reaches into it is included.
    const LayoutRect r = object.GetRect(false, false);
    return r.top <= GetBand(2) + kBodyTolerance && r.bottom > GetBand(1) - kBodyTolerance;
}

// Computes the object's tokens and turns the typed result into text. An empty result gives an
// empty text, not a zero.
std::string CGraList::EvaluateCalcText(CGraObject& object, const CValueFormat* defaultFormat, CValueSet* set,
                                       int period, int sexContext) const
{
    const CValueFormat* fmt = &object.GetNumberFormat();
    // An object set to the standard number format follows the caller's default; without one it
    // keeps its own.
    if (fmt->standardNumber != 0 && defaultFormat != nullptr)
        fmt = defaultFormat;
    const CDateAspect date = GetDateAspect(object);
    const std::string tokens = object.GetText();
    int type = kCalcTypeNone;
    Fract64 number = CalcEmptyNumber();
    std::string text;
    int consumed = 0;
    // Preset to failure, so that a null set takes the error path below.
    int code = kCalcFailed;
    if (set != nullptr)
        code = EvaluateCalc(set, 0, 0, fmt, &date, tokens.c_str(), type, number, text, consumed, 0, -1,
                            period, sexContext, kLastCalcPeriod);
    // ComputeCollapse reads a conditional line's text as a number, so a failure leaves it empty
    // instead of putting a message there.
    if (code != kCalcOk)
        return object.GetKind() == CGraObject::kCondLine ? std::string() : LangString(kStrEvalError);
    if (type == kCalcTypeText || type == kCalcTypeList)
        return text;
    if (IsCalcEmpty(number))
        return std::string();
    if (type == kCalcTypeDate)
        return FormatDayNumber(fmt, int32_t(number));
    return FormatFract64(fmt, number, false);
}

// Lists the fields this presentation depends on, with possible duplicates. False means the
// dependencies cannot be told in advance; fields may then be partly filled and must not be used.
bool CGraList::CollectReads(std::vector<rub::FieldId>& fields) const
{
    CRubriqueTable* table = m_document != nullptr ? m_document->GetRubriqueTable() : nullptr;
    if (table == nullptr)
        return false;
    const auto scan = [&](const std::string& tokens) {
        if (tokens.empty())
            return true;
        // A calculation with this keyword is given up before its reads are scanned, which makes
        // the whole collection fail.
        if (CalcHasKeyword(tokens, kKwConcatene))
            return false;
        std::vector<int32_t> reads;
        if (!ScanCalcReads(tokens, table, reads))
            return false;
        for (const int32_t read : reads)
            fields.push_back(rub::FieldId(rub::NumberOf(rub::FieldId(read))));
        return true;
    };
    if (!scan(m_initCalc) || !scan(m_splitCalc))
        return false;
    for (const auto& object : m_objects) {
        const std::string ref = object->GetReference();
        // An unexpanded list picks its items from the whole table, so no fixed set of fields
        // describes it.
        if (IsListRef(ref))
            return false;
        rub::FieldId id = 0;
        // A reference that the table does not know adds nothing and is not a failure.
        if (!ref.empty() && table->FindByRef(ref, id) != nullptr)
            fields.push_back(id);
        if (object->GetKind() != CGraObject::kCalc && object->GetKind() != CGraObject::kCondLine)
            continue;
        // Every language's text: the one evaluated follows the print language.
        for (const std::string& tokens : object->GetTextStr().Slots()) {
            if (!scan(tokens))
                return false;
        }
    }
    return true;
}

// ---- computed lists

void CGraList::ExpandLists(CValueSet* set, int period)
{
    if (set == nullptr && m_document != nullptr)
        set = m_document->GetCompany();
    // Numbering starts at 1 because 0 marks an object that belongs to no list.
    int32_t listNumber = 1;
    // An index is used because expanding a row adds objects to m_objects, which could invalidate
    // an iterator.
    for (size_t i = 0; i < m_objects.size(); ++i) {
        CGraObject* first = m_objects[i].get();
        if (!IsListRef(first->GetReference()))
            continue;
        std::vector<CGraObject*> cells{first};
        LayoutRect row = first->GetRect(false, false);
        for (size_t j = i + 1; j < m_objects.size() && cells.size() < kMaxRowCells; ++j) {
            CGraObject* cell = m_objects[j].get();
            const LayoutRect r = cell->GetRect(false, false);
            // The row grows as cells join it, so membership can chain: starting from 100 to 120, a
            // cell at 115 to 135 widens the row, and one at 130 to 150 then joins too. Only later
            // objects in the list are considered.
            if (IsListRef(cell->GetReference()) && r.top < row.bottom && row.top < r.bottom) {
                cells.push_back(cell);
                row.top = std::min(row.top, r.top);
                row.bottom = std::max(row.bottom, r.bottom);
            }
        }
        std::vector<std::string> filters;
        int32_t employeeCumul = 0;
        int32_t periodCumul = 0;
        for (CGraObject* cell : cells) {
            const std::string text = cell->GetText();
            // A cell's text counts as a filter only if it opens with a quote. The other cells push
            // an empty string, which keeps filters parallel to cells.
            const bool mayFilter = cell == first || cell->GetFieldId() == kFilterCellIndemnity ||
                                   cell->GetFieldId() == kFilterCellDeduction;
            filters.push_back(mayFilter && !text.empty() && text[0] == '"' ? text : std::string());
            employeeCumul |= cell->GetEmployeeCumul();
            periodCumul |= cell->GetPeriodCumul();
        }
        const int32_t added =
            ExpandListRow(cells, row, listNumber, period, set, filters, employeeCumul, periodCumul);
        if (added > 0) {
            for (const auto& object : m_objects) {
                const LayoutRect r = object->GetRect(false, false);
                // The row's own cells were already placed by ExpandListRow, and objects ending at
                // or above the row's top are unaffected.
                if (object->GetListNumber() == listNumber || r.bottom <= row.top)
                    continue;
                // Objects below the row move whole, while those overlapping it are only stretched.
                // With a row from 100 to 120 and 60 added, a text at 120 to 140 goes to 180 to
                // 200, and a frame from 80 to 200 becomes 80 to 260.
                object->Shift(r.top >= row.bottom ? added : 0, added);
            }
            // The band bounds below the row's top must follow, or the added rows would run into
            // the next band.
            for (int32_t& band : m_bands) {
                if (band > row.top)
                    band += added;
            }
        }
        ++listNumber;
    }
    m_listCount = listNumber - 1;
}

namespace {

// A list cell's filter, parsed; an empty or unreadable one filters nothing.
struct CellFilter {
    bool active = false;
    std::string inclusions;
    std::string exclusions;
    int mode = 0;
};

CellFilter ParseFilter(const CRubriqueTable* table, const std::string& text)
{
    CellFilter filter;
    if (text.empty())
        return filter;
    const char* p = text.c_str();
    // The parser returns 0 on success; with any other result the filter stays inactive and lets
    // every item through.
    filter.active = ParseCalcFilter(table, p, filter.inclusions, filter.exclusions, filter.mode) == 0;
    return filter;
}

bool Matches(const CellFilter& filter, const CRubrique& item, const CalcReasonList* reasons)
{
    return MatchCalcFilter(item.GetDeterminantFor(-1), item.GetCertificatPoint(), item.GetRaison(), reasons,
                           filter.inclusions, filter.exclusions, filter.mode) != 0;
}

// The sub-field each template cell shows, read before the first row
// rewrites their references.
std::vector<int> SubFields(const std::vector<CGraObject*>& cells)
{
    std::vector<int> subs;
    // Read as an unsigned byte so that a value above 127 does not turn negative.
    for (const CGraObject* cell : cells)
        subs.push_back(static_cast<unsigned char>(cell->GetReference()[1]));
    return subs;
}

}  // namespace

// Uses the same band numbers as DrawBand. With bounds at 100, 200 and 600, a y of 150 gives 1 and
// a y of exactly 200 gives 2, as a bound belongs to the band below it. Positions past the last
// bound stay in the last band.
int CGraList::BandOf(int32_t y) const
{
    int band = 0;
    while (band < kBands - 1 && y >= GetBand(band))
        ++band;
    return band;
}

// Collects the items that already have a conditional line in the row's band, so that the list does
// not print them a second time. The last character of a reference is its sub-field, and dropping
// it leaves the item's identifier.
std::set<std::string> CGraList::ItemsWithLinesOfTheirOwn(const LayoutRect& row) const
{
    std::set<std::string> idents;
    const int band = BandOf(row.top);
    for (const auto& object : m_objects) {
        const std::string& ref = object->GetReference();
        if (object->GetKind() == CGraObject::kCondLine && object->GetListNumber() == 0 && ref.size() > 1 &&
            BandOf(object->GetRect(false, false).top) == band)
            idents.insert(ref.substr(0, ref.size() - 1));
    }
    return idents;
}

// Turns the template cells into the first row and adds shifted copies for the following items.
// cells must not be empty, and filters must have one entry per cell. The result is the height
// added beyond the template row, by which the caller moves the rest of the layout.
int32_t CGraList::ExpandListRow(const std::vector<CGraObject*>& cells, const LayoutRect& row,
                                int32_t listNumber, int period, CValueSet* set,
                                const std::vector<std::string>& filters, int32_t employeeCumul,
                                int32_t periodCumul)
{
    const int32_t rowHeight = row.Height();
    // Taken before the loop starts rewriting references and adding objects.
    const std::set<std::string> ownLines = ItemsWithLinesOfTheirOwn(row);
    CRubriqueTable* table = m_document != nullptr ? m_document->GetRubriqueTable() : nullptr;
    const CalcReasonList* reasons = m_document != nullptr ? m_document->GetReasonCodes() : nullptr;
    std::vector<CellFilter> parsed;
    bool anyFilter = false;
    for (const std::string& text : filters) {
        parsed.push_back(ParseFilter(table, text));
        anyFilter = anyFilter || parsed.back().active;
    }
    // The kinds of the row: a mask in the first cell's first character.
    const auto mask = static_cast<unsigned char>(cells.front()->GetReference()[0]);
    const std::vector<int> subs = SubFields(cells);
    int32_t rows = 0;
    for (CRubrique* item = CRubriqueTable::GetFirst(table); item != nullptr; item = item->GetNext()) {
        if ((item->GetGenre() & mask) == 0)
            continue;
        std::vector<bool> matched;
        bool anyMatch = false;
        for (const CellFilter& filter : parsed) {
            // The result is kept per cell because an item may pass one cell's filter and fail
            // another's. An inactive filter passes every item but does not count towards anyMatch.
            matched.push_back(!filter.active || Matches(filter, *item, reasons));
            anyMatch = anyMatch || (filter.active && matched.back());
        }
        // Once the row has an active filter, at least one must accept the item; cells without a
        // filter cannot bring it in.
        if ((anyFilter && !anyMatch) || ownLines.count(item->GetIdent()) != 0 ||
            !IsRowShown(cells, subs, *item, set, period, employeeCumul, periodCumul))
            continue;
        for (size_t c = 0; c < cells.size(); ++c) {
            CGraObject* cell = cells[c];
            const int sub = subs[c];
            // The first item reuses the template cells themselves. For the third one, rows is 2,
            // so with a height of 20 its copies lie 40 below the template.
            if (rows > 0) {
                CGraObject* copy = AddObject(std::make_unique<CGraObject>());
                copy->CopyFrom(*cells[c]);
                copy->Shift(rowHeight * rows, rowHeight * rows);
                cell = copy;
            }
            const rub::FieldId id = rub::MakeFieldId(item->GetNumero(), sub);
            const bool entered = set != nullptr && set->IsAmountEntered(id, period);
            cell->SetReference(!matched[c] || entered ? std::string("  ")
                                                      : item->GetIdent() + char('0' + sub) + "  ");
            // The number lets ExpandLists leave these cells out when it shifts the others, and
            // keeps them from counting as lines of their own for later lists.
            cell->SetListNumber(listNumber);
        }
        ++rows;
    }
    if (rows == 0) {
        // With no item to show, the template stays in place and keeps its height. Three spaces no
        // longer have the length of a list reference.
        for (CGraObject* cell : cells) {
            cell->SetReference("   ");
            cell->SetListNumber(listNumber);
        }
    }
    // Four rows of height 20 add 60, since the template already occupies the first.
    return rows > 1 ? rowHeight * (rows - 1) : 0;
}

// An item marked as always printed is shown at once. Otherwise one non-zero value is enough, and a
// row made only of descriptions or posting texts, having no value to test, is shown if none of its
// cells objects.
bool CGraList::IsRowShown(const std::vector<CGraObject*>& cells, const std::vector<int>& subs,
                          const CRubrique& item, CValueSet* set, int period, int32_t employeeCumul,
                          int32_t periodCumul) const
{
    const uint32_t modes = item.GetModes();
    if ((modes & rub::kModeToujoursImprime) != 0)
        return true;
    bool onlyPassingDescriptions = true;
    for (size_t c = 0; c < cells.size(); ++c) {
        const CGraObject* cell = cells[c];
        const int sub = subs[c];
        // Only these two sub-fields can justify a row by their value, and only when the item's
        // modes say they are in use.
        const bool valueShown = (sub == rub::kValeur && (modes & rub::kModeValeurUsed) != 0) ||
                                (sub == rub::kEValeur && (modes & rub::kModeEValeurUsed) != 0);
        const CValueFormat& fmt = cell->GetNumberFormat();
        if (AsksDescription(fmt) || AsksPostingText(fmt)) {
            const bool unusedValue = (sub == rub::kValeur || sub == rub::kEValeur) && !valueShown;
            if (unusedValue || (modes & rub::kModeSeparateur) != 0)
                onlyPassingDescriptions = false;
            continue;
        }
        onlyPassingDescriptions = false;
        if (!valueShown || m_document == nullptr)
            continue;
        // When the item has a calculation for the printed field, that result decides whether the
        // row appears, in place of the cell's own sub-field.
        const bool printedByCalc = item.HasCalcul(rub::MakeFieldId(item.GetNumero(), rub::kImprime));
        const rub::FieldId id = rub::MakeFieldId(item.GetNumero(), printedByCalc ? rub::kImprime : sub);
        if (m_document->HasNonZeroValue(set, id, period, employeeCumul, periodCumul))
            return true;
    }
    return onlyPassingDescriptions;
}

// ---- collapse table

void CGraList::AddCollapse(int32_t top, int32_t bottom, bool compress)
{
    // Once the table is full, further zones are dropped and their lines keep their space.
    if (m_collapse.size() >= kMaxCollapseZones)
        return;
    // Zones are kept in ascending order of top, which CollapseY needs to stop early and ExpandY
    // needs to add up heights from the top down.
    const auto at = std::find_if(m_collapse.begin(), m_collapse.end(),
                                 [top](const CollapseZone& zone) { return zone.top > top; });
    m_collapse.insert(at, CollapseZone{top, bottom - top, compress});
}

// Rebuilds the table from the conditional lines' value texts, so it must be run again after each
// evaluation.
void CGraList::ComputeCollapse()
{
    m_collapse.clear();
    for (const auto& object : m_objects) {
        if (object->GetKind() != CGraObject::kCondLine)
            continue;
        const Fract64 value = TextToFract64(object->GetValueText());
        if (IsCalcEmpty(value) || value == Fract64(0)) {
            const LayoutRect r = object->GetRect(false, false);
            AddCollapse(r.top, r.bottom, object->GetCompress());
        }
    }
}

// Moves y up by the heights of the compressing zones that end at or above it, and returns false
// when y lies inside a zone. With compressing zones at 100 (height 20) and 200 (height 30), 250
// becomes 200. A zone that does not compress hides what it covers but moves nothing.
bool CGraList::CollapseY(int32_t& y) const
{
    bool visible = true;
    int32_t removed = 0;
    for (const CollapseZone& zone : m_collapse) {
        if (zone.top > y)
            break;
        if (y - zone.top < zone.height)
            visible = false;
        else if (zone.compress)
            removed += zone.height;
    }
    // Subtracted only after the loop, because the zones are in uncollapsed coordinates and must be
    // compared with the original y.
    y -= removed;
    return visible;
}

int32_t CGraList::GetCollapsedY(int32_t y) const
{
    CollapseY(y);
    return y;
}

// Goes from a printed position back to a layout position. Each zone is compared with the y already
// expanded: with the zones at 100 (height 20) and 200 (height 30), 200 becomes 220, which now lies
// past the second zone, and ends at 250.
int32_t CGraList::ExpandY(int32_t y) const
{
    for (const CollapseZone& zone : m_collapse) {
        if (zone.top < y && zone.compress)
            y += zone.height;
    }
    return y;
}

// GetBand(1) is the top of the separator above the body, so the separator's height is taken off as
// well.
int32_t CGraList::GetCollapsedBodyHeight() const
{
    return GetCollapsedY(GetBand(2)) - GetCollapsedY(GetBand(1)) - kSeparatorHeight;
}
