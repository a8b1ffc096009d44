#pragma once
// The print jobs of a document window: what to print (the print choice's
// answers, or the last job's presentation for the current period), the
// line table built by evaluating a copy of each presentation of the chain
// for each employee, group, period or split part (the stored presentations
// stay as they are), the page table, and each page drawn from a copy
// evaluated for its lines. The document's print
// state (periods, group, language, page numbers) is set for the job and
// restored at its end. The windows that show it add the print dialog, the
// printer and the preview.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "duzazore/calc/CCumulSelections.h"
#include "duzazore/layout/CPrintLayout.h"

class CDocumentValues;
class CDrawSurface;
class CDuzazoreDoc;
class CGraList;
class CRubrique;
class CValueSet;

// The answers of the print choice dialog.
struct CPrintChoice {
    // Who is printed: 0 the company or all employees, -1 one employee, -2
    // each group, 1 to 101 group 0 to 100, 806 to 810 employee class 805 to 809.
    static constexpr int kOneEmployee = -1;
    static constexpr int kEachGroup = -2;
    int slot = -1;
    int forWhom = 0;
    int employee = -1;  // the employee chosen, -1 none
    int firstPeriod = 0;
    int lastPeriod = 0;
    int language = -1;  // -1 automatic, else a language slot
    int groupCount = 0;
    // A monthly list of several months prints each month's lines before the
    // employees' sums over them; else only the sums.
    bool eachMonth = false;
};

class CPrintView : private CPrintLayout::Evaluator {
public:
    static constexpr size_t kMaxChain = 10;
    static constexpr int kLastGroup = 100;
    static constexpr int kLastNamedGroup = 803;

    explicit CPrintView(CDuzazoreDoc& doc);
    ~CPrintView() override;
    CPrintView(const CPrintView&) = delete;
    CPrintView& operator=(const CPrintView&) = delete;

    // While it lives, the document's sums over the employees are worked out
    // once per print state and then answered again: every line of a list
    // evaluates the list's totals; so are the items each CUMUL takes, which
    // every box of a certificate reads for every period. Held by a job
    // while it lays out or draws a page, and around pages drawn one after
    // the other while the payroll cannot change (a print, one rendering of
    // the preview), so that a list's totals are worked out once for all its
    // pages.
    class KeptSums {
    public:
        explicit KeptSums(const CPrintView& view);
        ~KeptSums();
        KeptSums(const KeptSums&) = delete;
        KeptSums& operator=(const KeptSums&) = delete;

    private:
        const CDocumentValues& m_values;
        const CumulSelectionScope m_cumuls;
    };

    // Prepares a job from the choice, or as before (null): the last job's
    // presentation for the current period. False when there is nothing to
    // print, a job already runs, or printing as before has no job before it.
    bool PreparePrint(bool preview, const CPrintChoice* choice);
    // The line and page tables; kReady when there are pages to print.
    CPrintLayout::Result BeginPrinting();
    // A job of no page although ready: no employee chosen is paid in the
    // months chosen (a monthly slip or line is printed only for a month of
    // a salary), and the clerk is told so.
    void TellNoSalary() const;
    int32_t GetPageCount() const;
    // Page n (0-based) with the document's print state for it.
    void PrintPage(CDrawSurface& dc, int32_t n);
    // Frees the tables and gives the document back its print state and period.
    void EndPrinting();
    // Once the printer or preview let go of the job: the presentations leave
    // print mode, the employees are in name order again with the one current
    // before the job selected, and the next job may start.
    void PrintDone();

    CDuzazoreDoc& GetDocument() const { return m_doc; }
    // Told of the employees prepared as a job begins, for a wait to show.
    std::function<void(int done, int total)> onProgress;
    // Called before the job stops at a question or an error as it begins
    // (a limit passed, no room for a line): the wait goes first.
    std::function<void()> beforeMessage;
    bool IsBusy() const { return m_busy; }
    bool IsPreview() const { return m_preview; }
    const CPrintLayout* GetLayout() const { return m_layout.get(); }
    // The presentation the job prints first (its paper is the job's).
    const CGraList* GetHead() const { return m_chain.empty() ? nullptr : m_chain.front(); }
    // Remembered page size x 4 of the last job (0 before any).
    int32_t GetPaperWidth() const { return m_paperWidth; }

private:
    const CGraList& Lay(const CPrintLayout::Line& line, CPrintLayout::Stage stage) override;
    void BuildChain(CGraList* head);
    // The items whose yearly values the chain's presentations read, with
    // what these read in turn; false when that cannot be told.
    bool FindYearlyInputs(std::vector<CRubrique*>& items) const;
    void BuildLines();
    // False once the line table is full.
    bool AddLinesFor(size_t j, int period, int group);
    // The monthly line of an employee, only when working in the period;
    // false once the line table is full.
    bool AddMonthLine(size_t j, int employee, int period, int group);
    bool AddSplitLines(size_t j, int employee, int period, int group);
    // A line of its body's height, evaluated on the presentation's body copy.
    bool AddLine(size_t j, int employee, int period, int group, int64_t mask);
    // A monthly list printed for several months sums them: one line per
    // employee with the months as its mask, after the months' own lines
    // when these were asked for.
    bool SumsMonths(size_t j) const;
    bool AddRangeLines(size_t j, int group);
    bool IsRangeTotal(size_t j, int64_t mask) const;
    // The months a section's header and footers are evaluated for: a
    // monthly section its month, a range total its months, others all.
    uint64_t SectionPeriods(const CPrintLayout::Line& line, bool header) const;
    // Whether two period selections take the same periods of the year.
    bool SamePeriods(uint64_t a, uint64_t b) const;
    // A fresh copy of presentation j in print mode with its lists expanded;
    // for a range total its cells sum the months selected.
    std::unique_ptr<CGraList> MakeCopy(size_t j, CValueSet* owner, int period, int64_t mask) const;
    // The page's copy, made anew.
    CGraList& NewCopy(size_t j, CValueSet* owner, int period, int64_t mask = -1);
    // A copy for evaluating a line's body alone. An evaluation of the body
    // leaves the rest of the copy as it was made, and a presentation without
    // computed lists is made the same for every owner and period, so one
    // copy per presentation (and range total) serves all its lines.
    CGraList& BodyCopy(size_t j, CValueSet* owner, int period, int64_t mask);
    CValueSet* OwnerOf(int employee) const;
    void SetTotalLabel(int group);

    CDuzazoreDoc& m_doc;
    std::vector<CGraList*> m_chain;
    std::unique_ptr<CPrintLayout> m_layout;
    std::unique_ptr<CGraList> m_copy;
    // The copies of BodyCopy while the line table is built.
    std::array<std::unique_ptr<CGraList>, 2 * kMaxChain> m_bodyCopies;
    bool m_busy = false;
    bool m_preview = false;
    bool m_allEmployees = false;
    bool m_eachGroup = false;
    bool m_eachMonth = false;
    int m_employee = 0;
    int m_group = -1;
    int m_firstPeriod = 0;
    int m_lastPeriod = 0;
    int m_language = -2;  // the chosen language, -2 automatic
    int m_savedPeriod = 0;
    CValueSet* m_savedEmployee = nullptr;
    int32_t m_paperWidth = 0;
    int32_t m_paperHeight = 0;
    // What the page's copy was last evaluated for.
    int m_copyEmployee = -1;
    int64_t m_copyMask = 0;
};
