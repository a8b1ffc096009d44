#pragma once
// The line and page tables of a print job: one line per employee, group,
// period or split part of each presentation of a chain, cut into pages with
// their headers, columns and footers, and the slices of a line taller than a
// page. The presentations of the chain are borrowed and, while the tables
// are built, laid out as printed (evaluated and collapsed).
#include <cstddef>
#include <cstdint>
#include <vector>

class CDrawSurface;
class CGraList;

class CPrintLayout {
public:
    static constexpr int32_t kMaxLines = 2166;
    static constexpr int32_t kMaxPages = 1000;
    static constexpr unsigned kMsgLimit = 40720;        // the job went past a limit: print what was built?
    static constexpr unsigned kMsgNoBodySpace = 40721;  // the bands leave no room for a line

    struct Line {
        int16_t employee = 0;
        int32_t chain = 0;   // index in the chain
        int32_t height = 0;  // the body band's height after collapse
        int32_t group = -1;
        int32_t period = 0;
        int64_t periodMask = -1;  // -1: not split by periods
    };
    struct Page {
        int32_t first = 0;
        int32_t end = 0;         // exclusive
        bool firstFlag = false;  // starts a section: the first header
        bool lastFlag = false;   // laid out as a section's last page: the second footer
        int32_t subPage = 0;     // 1..n: a slice of a line taller than a page
    };
    // Where a page starting at a line ends.
    struct Cut {
        int32_t end = 0;
        bool isLast = false;
        bool endsSection = false;
        int32_t subPages = 0;  // pages of a line taller than a page, else 0
        int32_t bodySpace = 0;
    };
    enum Result { kReady, kCancelled, kNoBodySpace };

    explicit CPrintLayout(std::vector<const CGraList*> chain);

    // False, and the job marked as cut, once the table holds kMaxLines.
    bool AddLine(const Line& line);
    const std::vector<Line>& GetLines() const { return m_lines; }
    // Rows of as many lines as the presentation has columns, while they fit
    // the page's body space and belong to the section of the line at start.
    Cut Paginate(bool firstPage, bool asLast, int32_t start) const;
    // Fills the page table. A page without body space stops the job
    // (message 40721, no page); a job cut at a limit asks (message 40720)
    // whether to print what was built, and Cancel leaves no page.
    Result BuildPages();
    const std::vector<Page>& GetPages() const { return m_pages; }
    // Page n: the headers, the body lines row by row (column k moved right by
    // k column widths) or the slice of a tall line, then the footers, at the
    // page's bottom when the print flags ask for it.
    void DrawPage(CDrawSurface& dc, int32_t n) const;

private:
    const CGraList& Presentation(const Line& line) const { return *m_chain[std::size_t(line.chain)]; }
    bool SameSection(const Line& head, const Line& line) const;
    // The pages of one paginated cut; false at the page limit.
    bool AddPages(const Cut& cut, int32_t start, bool firstFlag, bool lastFlag);
    bool NoBodySpace(const Cut& cut, const Line& line) const;
    Result Fail(unsigned message);
    // The page's body lines from y; returns the y below them.
    int32_t DrawBody(CDrawSurface& dc, const Page& page, int32_t y) const;
    void DrawFooters(CDrawSurface& dc, const Page& page, int32_t y) const;

    std::vector<const CGraList*> m_chain;
    std::vector<Line> m_lines;
    std::vector<Page> m_pages;
    bool m_cut = false;
};
