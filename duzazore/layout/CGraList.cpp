// The presentation model: defaults, bands and body space, settings handed to
// the objects, copies, comparisons and the drawing order.
#include "duzazore/layout/CGraList.h"

#include <algorithm>

#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/layout/PresDefaults.h"

// The other defaults come from the member initialisers in the class. A fresh identifier is drawn
// for each instance, so a CopyTo without the identifier leaves the target with its own.
CGraList::CGraList()
    : m_font(PresDefaultFont(1))
{
    MakeRandomIdent(m_ident);
}

void CGraList::SetDocument(CPresDocument* document)
{
    m_document = document;
    for (const auto& object : m_objects)
        object->SetDocument(document);
}

// Takes ownership. Document, owner and grid are handed over here, but for-printer flag, print mode
// and languages are not: those reach an object through their setters, which only visit objects
// already in the list.
CGraObject* CGraList::AddObject(std::unique_ptr<CGraObject> object)
{
    object->SetDocument(m_document);
    object->SetOwner(this);
    object->SetGrid(m_gridOn != 0, m_gridX, m_gridY);
    m_objects.push_back(std::move(object));
    // Makes the next SortObjects(true) sort again, since the new object sits at the end whatever
    // its area.
    m_sorted = 0;
    // The pointer outlives growth of the vector, which moves the owning pointers and not the
    // objects.
    return m_objects.back().get();
}

void CGraList::SetPageSize(int32_t width, int32_t height)
{
    m_pageWidth = width;
    m_pageHeight = height;
}

void CGraList::SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_marginLeft = left;
    m_marginTop = top;
    m_marginRight = right;
    m_marginBottom = bottom;
}

int32_t CGraList::GetBand(int i) const
{
    return i >= 0 && i < kBands ? m_bands[size_t(i)] : 0;
}

// Neighbouring boundaries are not compared: callers keep them ascending with room for the
// separator, or GetBandHeight turns negative.
void CGraList::SetBand(int i, int32_t boundary)
{
    if (i >= 0 && i < kBands)
        m_bands[size_t(i)] = boundary;
}

// Meaningful for 0 to 4. With the default boundaries 200 and 280, band 1 is 280 - (200 + 10) = 70
// units high; band 0 has no separator above it.
int32_t CGraList::GetBandHeight(int i) const
{
    if (i <= 0)
        return GetBand(0);
    return GetBand(i) - (GetBand(i - 1) + kSeparatorHeight);
}

// Page millimetres times 4 give layout units. With the defaults a first page that is not the last
// has 297 * 4 = 1188, less 200 for band 0 and 70 for band 3, so 918; a middle page has 1188 - 70 -
// 70 = 1048. Margins are not deducted, and the result is not clamped at zero.
int32_t CGraList::GetBodySpace(bool firstPage, bool lastPage) const
{
    int32_t space = m_pageHeight * 4;
    if (firstPage)
        space -= GetBandHeight(0);
    if (!firstPage || (m_flags & kSecondHeaderOnFirst))
        space -= GetBandHeight(1);
    if (!lastPage || (m_flags & kFirstFooterOnLast))
        space -= GetBandHeight(3);
    if (lastPage)
        space -= GetBandHeight(4);
    return space;
}

void CGraList::SetGrid(bool on, int32_t stepX, int32_t stepY)
{
    m_gridOn = on ? 1 : 0;
    m_gridX = stepX;
    m_gridY = stepY;
    for (const auto& object : m_objects)
        object->SetGrid(on, stepX, stepY);
}

void CGraList::SetForPrinter(bool on)
{
    m_forPrinter = on ? 1 : 0;
    for (const auto& object : m_objects)
        object->SetForPrinter(on);
}

// At most one of the two flags ends up set; a period that is neither year nor quarter counts as
// month.
void CGraList::SetKindAndPeriod(int32_t kind, int32_t period)
{
    m_kind = kind;
    m_year = period == kYear ? 1 : 0;
    m_quarter = period == kQuarter ? 1 : 0;
}

int32_t CGraList::GetPeriodKind() const
{
    if (m_year)
        return kYear;
    return m_quarter ? kQuarter : kMonth;
}

// Tests by exclusion, so kUndefined counts as a list too.
bool CGraList::IsListKind() const
{
    return m_kind != kCompany && m_kind != kEachEmployee && m_kind != kCompanyToo;
}

void CGraList::SetLanguage(int32_t language)
{
    m_language = language;
    for (const auto& object : m_objects)
        object->SetLanguage(language);
}

// Overwrites the current language as well, so a different current language has to be set
// afterwards with SetLanguage.
void CGraList::SetDesignLanguage(int32_t language)
{
    m_language = language;
    m_designLanguage = language;
    for (const auto& object : m_objects)
        object->SetDesignLanguage(language);
}

void CGraList::SetPrintMode(bool on)
{
    m_printMode = on ? 1 : 0;
    for (const auto& object : m_objects)
        object->SetPrintMode(on);
}

void CGraList::CopyTo(CGraList& target, bool withIdent) const
{
    target.m_name = m_name;
    target.m_comment = m_comment;
    target.m_actionId = m_actionId;
    target.m_document = m_document;
    target.m_model = m_model;
    if (withIdent)
        target.m_ident = m_ident;
    // The grid, like the document above, must be in place before the loop, because AddObject
    // passes the target's values on to each copy.
    target.m_gridOn = m_gridOn;
    target.m_gridX = m_gridX;
    target.m_gridY = m_gridY;
    target.m_language = m_language;
    target.m_designLanguage = m_designLanguage;
    for (const auto& object : m_objects) {
        CGraObject* copy = target.AddObject(std::make_unique<CGraObject>());
        copy->CopyFrom(*object);
    }
    target.m_year = m_year;
    target.m_quarter = m_quarter;
    target.m_kind = m_kind;
    // Comes after the loop so that the setter also reaches the copied objects.
    target.SetForPrinter(m_forPrinter != 0);
    target.m_pageWidth = m_pageWidth;
    target.m_pageHeight = m_pageHeight;
    target.SetMargins(m_marginLeft, m_marginTop, m_marginRight, m_marginBottom);
    target.m_flags = m_flags;
    target.m_columns = m_columns;
    target.m_chainedIdent = m_chainedIdent;
    target.m_bands = m_bands;
    target.m_font = m_font;
    target.m_listWidth = m_listWidth;
    target.m_splitCalc = m_splitCalc;
    target.m_initCalc = m_initCalc;
}

bool CGraList::IsSameContent(const CGraList& other) const
{
    if (!m_comment.IsEqual(other.m_comment) || m_gridOn != other.m_gridOn || m_gridX != other.m_gridX ||
        m_gridY != other.m_gridY || m_kind != other.m_kind || m_quarter != other.m_quarter ||
        m_year != other.m_year || m_forPrinter != other.m_forPrinter ||
        m_objects.size() != other.m_objects.size())
        return false;
    // The equal sizes checked above keep the index valid in both lists. Objects are matched by
    // position, so the same objects in another order can compare as different.
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (!m_objects[i]->IsSameContent(*other.m_objects[i]))
            return false;
    }
    return true;
}

// The three counters are added to and never reset, so a caller can total several presentations but
// must zero them first. An object counts once, under the single kind GetUseKind gives; the return
// value covers this list alone.
int CGraList::CountRubriqueUses(const std::string& ref, int& fields, int& condLines, int& calcs) const
{
    int total = 0;
    for (const auto& object : m_objects) {
        const int32_t kind = object->GetUseKind(ref);
        if (kind == 0)
            continue;
        ++total;
        if (kind == CGraObject::kCondLine)
            ++condLines;
        else if (kind == CGraObject::kCalc)
            ++calcs;
        else
            ++fields;
    }
    return total;
}

// The flag is a snapshot: it has to be recomputed after objects are added or changed. An empty
// list gives 0.
void CGraList::CheckKind()
{
    m_usesSortField = std::any_of(m_objects.begin(), m_objects.end(),
                                  [](const auto& object) { return object->UsesSortField(); })
                          ? 1
                          : 0;
}

void CGraList::SortObjects(bool onlyOnce)
{
    if (onlyOnce && m_sorted)
        return;
    // Larger objects come first, so smaller ones are drawn over them. Areas 100, 400, 100 with
    // keys 5, 1, 9 end as 400, then key 9, then key 5. Positions in the list change, while
    // pointers to the objects stay valid.
    std::stable_sort(m_objects.begin(), m_objects.end(), [](const auto& a, const auto& b) {
        const int64_t areaA = a->GetArea();
        const int64_t areaB = b->GetArea();
        if (areaA != areaB)
            return areaA > areaB;
        return a->GetPositionKey() > b->GetPositionKey();
    });
    m_sorted = 1;
}

// -1 is also the language of a list where none was set yet, so the result does not tell the two
// cases apart.
int32_t GetPresLanguage(const CGraList* list)
{
    return list ? list->GetLanguage() : -1;
}
