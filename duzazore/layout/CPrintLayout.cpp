// Line and page tables of a print job.
#include "duzazore/layout/CPrintLayout.h"

#include <algorithm>
#include <string>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/layout/CGraList.h"
#include "platform/UiService.h"

CPrintLayout::CPrintLayout(std::vector<const CGraList*> chain, Evaluator* evaluator)
    : m_chain(std::move(chain))
    , m_evaluator(evaluator)
{
}

bool CPrintLayout::AddLine(const Line& line)
{
    if (int32_t(m_lines.size()) >= kMaxLines) {
        // BuildPages reads this mark later and asks its question; the lines already added stay in
        // the table.
        m_cut = true;
        return false;
    }
    m_lines.push_back(line);
    return true;
}

// Decides which lines may share pages with head. Only a monthly presentation separates periods,
// and only a kind that is not a list separates employees: a quarterly list keeps its employees and
// periods together as long as chain and group match.
bool CPrintLayout::SameSection(const Line& head, const Line& line) const
{
    const CGraList& list = Presentation(head);
    return line.chain == head.chain && line.group == head.group &&
           (list.GetPeriodKind() != CGraList::kMonth ||
            (line.period == head.period && line.periodMask == head.periodMask)) &&
           (list.IsListKind() || line.employee == head.employee);
}

// Fills the page greedily, row by row, each row as high as its tallest line. With two columns,
// heights 100, 120 and 90 and a body space of 250, the rows take 120 and 90, 210 in all, so end is
// start + 3.
CPrintLayout::Cut CPrintLayout::Paginate(bool firstPage, bool asLast, int32_t start) const
{
    const Line& head = m_lines[size_t(start)];
    const CGraList& list = Lay(head, Stage::kPaginate);
    const int32_t columns = std::max(1, list.GetColumns());
    const int32_t count = int32_t(m_lines.size());
    Cut cut;
    cut.bodySpace = list.GetBodySpace(firstPage, asLast);
    int32_t used = 0;
    int32_t i = start;
    while (i < count && SameSection(head, m_lines[size_t(i)])) {
        int32_t row = 0;
        int32_t j = i;
        // A row stops early at the end of the section, so its last columns may stay empty.
        for (; j < count && j - i < columns && SameSection(head, m_lines[size_t(j)]); ++j)
            row = std::max(row, m_lines[size_t(j)].height);
        if (used + row > cut.bodySpace)
            break;
        used += row;
        i = j;
    }
    // Not even the first row fits: the line at start is taken alone, cut into slices, and closes
    // its section, so the page after it opens with the first header.
    if (i == start) {
        cut.end = start + 1;
        cut.subPages = list.CountSubPages(head.height);
        cut.endsSection = true;
        cut.isLast = cut.end == count;
    } else {
        cut.end = i;
        cut.isLast = i == count;
        cut.endsSection = cut.isLast || !SameSection(head, m_lines[size_t(i)]);
    }
    cut.noRoom = NoBodySpace(cut, list);
    return cut;
}

bool CPrintLayout::NoBodySpace(const Cut& cut, const CGraList& list)
{
    if (cut.bodySpace <= 0)
        return true;
    // A sliced line goes over first, middle and last pages, whose headers and footers differ, so
    // the body space of each sort must be positive.
    return cut.subPages > 0 && (list.GetBodySpace(true, false) <= 0 || list.GetBodySpace(false, false) <= 0 ||
                                list.GetBodySpace(false, true) <= 0);
}

// A cut without slices gives one page with subPage 0. With three slices, three pages cover the
// same lines, numbered 1 to 3; the first header goes to slice 1 and the second footer to slice 3.
// At the limit the slices already added stay.
bool CPrintLayout::AddPages(const Cut& cut, int32_t start, bool firstFlag, bool lastFlag)
{
    const int32_t slices = std::max(1, cut.subPages);
    for (int32_t k = 1; k <= slices; ++k) {
        if (int32_t(m_pages.size()) >= kMaxPages) {
            m_cut = true;
            return false;
        }
        Page page;
        page.first = start;
        page.end = cut.end;
        page.firstFlag = firstFlag && k == 1;
        page.lastFlag = lastFlag && k == slices;
        page.subPage = cut.subPages > 0 ? k : 0;
        m_pages.push_back(page);
    }
    return true;
}

CPrintLayout::Result CPrintLayout::BuildPages()
{
    m_pages.clear();
    const int32_t count = int32_t(m_lines.size());
    bool firstFlag = true;
    for (int32_t start = 0; start < count;) {
        // The page is first tried as the last of its section. If lines of the section remain, it
        // is cut again as a normal page, since the footers and so the body space differ.
        Cut cut = Paginate(firstFlag, true, start);
        bool lastLayout = true;
        if (!cut.endsSection && !cut.isLast && cut.subPages == 0) {
            cut = Paginate(firstFlag, false, start);
            lastLayout = false;
            // A normal page must not end the section: its last lines go on
            // to a page that shows the second footer.
            if (cut.endsSection || cut.isLast) {
                // A third of the lines, rounded down, moves on: a page from 10 to 19 holds nine,
                // three move and end becomes 16.
                cut.end -= (cut.end - start) / 3;
                cut.endsSection = false;
                cut.isLast = false;
            }
        }
        if (cut.noRoom)
            return Fail(kMsgNoBodySpace);
        // Leaves the loop without returning, so the pages built so far stay and the question below
        // is asked.
        if (!AddPages(cut, start, firstFlag, lastLayout))
            break;
        firstFlag = cut.endsSection;
        start = cut.end;
    }
    // AddLine may have set the mark too, so the question can come even when the page table did not
    // fill up.
    if (m_cut) {
        if (beforeMessage)
            beforeMessage();
        platform::MessageBoxRequest box;
        box.stringNumber = int(kMsgLimit);
        box.text = LangString(kMsgLimit);
        ReplaceAllText(box.text, "%1", std::to_string(kMaxLines).c_str());
        ReplaceAllText(box.text, "%2", std::to_string(kMaxPages).c_str());
        box.buttons = platform::Buttons::OkCancel;
        box.icon = platform::Icon::Warning;
        if (platform::Ui().ShowMessageBox(box) != platform::kOk) {
            m_pages.clear();
            return kCancelled;
        }
    }
    return kReady;
}

// The pages are dropped before the message, so no partial job is left to draw.
CPrintLayout::Result CPrintLayout::Fail(unsigned message)
{
    m_pages.clear();
    if (beforeMessage)
        beforeMessage();
    platform::MessageBoxRequest box;
    box.stringNumber = int(message);
    box.text = LangString(message);
    box.icon = platform::Icon::Error;
    platform::Ui().ShowMessageBox(box);
    return kNoBodySpace;
}

void CPrintLayout::DrawPage(CDrawSurface& dc, int32_t n) const
{
    const Page& page = m_pages[size_t(n)];
    const Line& first = m_lines[size_t(page.first)];
    const CGraList& list = Lay(first, Stage::kHeaders);
    int32_t y = 0;
    if (page.firstFlag)
        y += list.DrawBand(dc, 0, 0, y, 0);
    if (!page.firstFlag || (list.GetFlags() & CGraList::kSecondHeaderOnFirst))
        y += list.DrawBand(dc, 1, 0, y, 0);
    // This call may end the validity of list, which is therefore used only for the headers above.
    if (page.subPage > 0)
        y += Lay(first, Stage::kSlice).DrawBand(dc, 2, 0, y, page.subPage);
    else
        y = DrawBody(dc, page, y);
    DrawFooters(dc, page, y);
}

int32_t CPrintLayout::DrawBody(CDrawSurface& dc, const Page& page, int32_t y) const
{
    // The stored presentation is read here, not a laid out one, because each Lay call in the loop
    // ends the validity of the previous answer.
    const CGraList& list = Presentation(m_lines[size_t(page.first)]);
    const int32_t columns = std::max(1, list.GetColumns());
    const auto margins = list.GetMargins();
    // Four layout units to the millimetre: a width of 210 with margins of 10 and 10 in two columns
    // gives 190 * 4 / 2 = 380 units.
    const int32_t columnWidth = (list.GetPageWidth() - margins[0] - margins[2]) * 4 / columns;
    for (int32_t i = page.first; i < page.end; i += columns) {
        int32_t row = 0;
        for (int32_t k = 0; k < columns && i + k < page.end; ++k) {
            const Line& line = m_lines[size_t(i + k)];
            Lay(line, Stage::kBodyLine).DrawBand(dc, 2, k * columnWidth, y, 0);
            // Rows advance by the heights Paginate added up, so the body takes the space that was
            // counted for it.
            row = std::max(row, line.height);
        }
        y += row;
    }
    return y;
}

void CPrintLayout::DrawFooters(CDrawSurface& dc, const Page& page, int32_t y) const
{
    const CGraList& list = Lay(m_lines[size_t(page.first)], Stage::kFooters);
    const int32_t flags = list.GetFlags();
    const int32_t paperBottom = list.GetPageHeight() * 4;
    if (!page.lastFlag || (flags & CGraList::kFirstFooterOnLast)) {
        // Room is kept for the second footer on a last page: with a paper bottom of 1188 and
        // footers of 40 and 60, the first starts at 1088. Without the flag it follows the body.
        if (flags & CGraList::kFirstFooterAtBottom)
            y = paperBottom - list.GetBandHeight(3) - (page.lastFlag ? list.GetBandHeight(4) : 0);
        y += list.DrawBand(dc, 3, 0, y, 0);
    }
    if (page.lastFlag) {
        if (flags & CGraList::kSecondFooterAtBottom)
            y = paperBottom - list.GetBandHeight(4);
        list.DrawBand(dc, 4, 0, y, 0);
    }
}
