#pragma once
// The line and page tables of a print job: one line per employee, group,
// period or split part of each presentation of a chain, cut into pages with
// their headers, columns and footers, and the slices of a line taller than a
// page. The presentations of the chain are borrowed and, while the tables
// are built, laid out as printed (evaluated and collapsed).
#include <cstddef>
#include <cstdint>
#include <functional>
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
        bool noRoom = false;  // a page of the line would have no body space
    };
    enum Result { kReady, kCancelled, kNoBodySpace };
    // What a line's presentation is laid out for: the pagination of a page
    // starting at the line, a page's headers, one body line, the slice of a
    // tall line, the page's footers.
    enum class Stage { kPaginate, kHeaders, kBodyLine, kSlice, kFooters };
    // Lays a presentation out as printed for a line (evaluated with the
    // line's owner and periods, collapsed); the answer stays valid until the
    // next call.
    class Evaluator {
    public:
        virtual ~Evaluator() = default;
        virtual const CGraList& Lay(const Line& line, Stage stage) = 0;
    };

    // Without an evaluator the presentations print as they are stored.
    explicit CPrintLayout(std::vector<const CGraList*> chain, Evaluator* evaluator = nullptr);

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
    // Called before BuildPages shows its question or its error: a wait shown
    // meanwhile goes first, so the message is in front and takes the keys.
    std::function<void()> beforeMessage;
    const std::vector<Page>& GetPages() const { return m_pages; }
    // Page n: the headers, the body lines row by row (column k moved right by
    // k column widths) or the slice of a tall line, then the footers, at the
    // page's bottom when the print flags ask for it.
    void DrawPage(CDrawSurface& dc, int32_t n) const;

private:
    const CGraList& Presentation(const Line& line) const { return *m_chain[std::size_t(line.chain)]; }
    const CGraList& Lay(const Line& line, Stage stage) const
    {
        return m_evaluator != nullptr ? m_evaluator->Lay(line, stage) : Presentation(line);
    }
    bool SameSection(const Line& head, const Line& line) const;
    // The pages of one paginated cut; false at the page limit.
    bool AddPages(const Cut& cut, int32_t start, bool firstFlag, bool lastFlag);
    static bool NoBodySpace(const Cut& cut, const CGraList& list);
    Result Fail(unsigned message);
    // The page's body lines from y; returns the y below them.
    int32_t DrawBody(CDrawSurface& dc, const Page& page, int32_t y) const;
    void DrawFooters(CDrawSurface& dc, const Page& page, int32_t y) const;

    std::vector<const CGraList*> m_chain;
    Evaluator* m_evaluator;
    std::vector<Line> m_lines;
    std::vector<Page> m_pages;
    bool m_cut = false;
};
