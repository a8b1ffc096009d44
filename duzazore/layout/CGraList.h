#pragma once
// A presentation: one page layout drawn by the user (a statement per
// employee, a list of employees, a company statement or a screen
// presentation). Owns its objects in drawing order and carries the page
// geometry, the five bands of a printed page, the print flags, the kind and
// period, a chained presentation, the Init and split calculations and a
// default font. Stored as chunk "LGRA"; presentations of older documents are
// read from their record form.
//
// Sizes of the page and margins are whole millimetres; everything else is in
// layout units of 0.25 mm.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "duzazore/core/CDateAspect.h"
#include "duzazore/core/CLangStr.h"
#include "duzazore/core/LogFont.h"
#include "duzazore/layout/CGraObject.h"

class CChunkArchive;
class CDrawSurface;
class COldArchive;
class CPresDocument;
class CRubrique;
class CValueSet;
struct CValueFormat;

class CGraList {
public:
    static constexpr int kBands = 5;
    // Each band boundary is followed by a separator this high.
    static constexpr int32_t kSeparatorHeight = 10;
    // Print flags ("Impression de la présentation").
    enum PrintFlag : int32_t {
        kSecondHeaderOnFirst = 0x1,
        kFirstFooterOnLast = 0x2,
        kFirstFooterAtBottom = 0x4,
        kSecondFooterAtBottom = 0x8,
        kGrowWithContent = 0x10,  // stored only
        kAllEmployees = 0x20,     // the default printing choice
    };
    // Kinds.
    enum Kind : int32_t {
        kUndefined = 0,
        kCompany = 1,
        kEmployeeList = 2,
        kEachEmployee = 3,
        kCompanyToo = 4
    };
    // Periods of SetKindAndPeriod and GetPeriodKind.
    enum Period : int32_t { kMonth = 0, kYear = 1, kQuarter = 2 };

    using ObjectList = std::vector<std::unique_ptr<CGraObject>>;

    // The defaults of a new presentation with a new random identifier.
    CGraList();
    CGraList(const CGraList&) = delete;
    CGraList& operator=(const CGraList&) = delete;

    // ---- identity and binding
    const std::string& GetIdent() const { return m_ident; }
    void SetIdent(const std::string& ident) { m_ident = ident; }
    const CLangStr& GetName() const { return m_name; }
    void SetName(const CLangStr& name) { m_name = name; }
    void SetNameText(const std::string& text, int language) { m_name.SetText(text, 0, language); }
    const CLangStr& GetComment() const { return m_comment; }
    void SetComment(const CLangStr& comment) { m_comment = comment; }
    void SetCommentText(const std::string& text, int language) { m_comment.SetText(text, 0, language); }
    // Binds the presentation and every object.
    void SetDocument(CPresDocument* document);
    CPresDocument* GetDocument() const { return m_document; }
    bool IsModel() const { return m_model != 0; }
    void SetModel(bool on) { m_model = on ? 1 : 0; }
    int32_t GetActionId() const { return m_actionId; }
    void SetActionId(int32_t id) { m_actionId = id; }
    const ObjectList& GetObjectList() const { return m_objects; }
    // Takes the object in at the end of the list, bound to the document, to
    // this presentation and to its grid.
    CGraObject* AddObject(std::unique_ptr<CGraObject> object);

    // ---- page and print settings
    int32_t GetPageWidth() const { return m_pageWidth; }
    int32_t GetPageHeight() const { return m_pageHeight; }
    void SetPageSize(int32_t width, int32_t height);
    // Left, top, right, bottom.
    std::array<int32_t, 4> GetMargins() const
    {
        return {m_marginLeft, m_marginTop, m_marginRight, m_marginBottom};
    }
    void SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom);
    int32_t GetFlags() const { return m_flags; }
    void SetFlags(int32_t flags) { m_flags = flags; }
    int32_t GetColumns() const { return m_columns; }
    void SetColumns(int32_t columns) { m_columns = columns; }
    // Boundary i (0 to 4): the lower edge of band i.
    int32_t GetBand(int i) const;
    void SetBand(int i, int32_t boundary);
    int32_t GetBandHeight(int i) const;
    // Height left for body lines on a page that is or is not the first and
    // the last.
    int32_t GetBodySpace(bool firstPage, bool lastPage) const;
    const std::string& GetChainedIdent() const { return m_chainedIdent; }
    void SetChainedIdent(const std::string& ident) { m_chainedIdent = ident; }
    const std::string& GetSplitCalc() const { return m_splitCalc; }
    void SetSplitCalc(const std::string& tokens) { m_splitCalc = tokens; }
    const std::string& GetInitCalc() const { return m_initCalc; }
    void SetInitCalc(const std::string& tokens) { m_initCalc = tokens; }
    LogFont& GetLogFont() { return m_font; }
    const LogFont& GetLogFont() const { return m_font; }
    int32_t GetListWidth() const { return m_listWidth; }
    void SetListWidth(int32_t width) { m_listWidth = width; }
    bool IsGridOn() const { return m_gridOn != 0; }
    int32_t GetGridX() const { return m_gridX; }
    int32_t GetGridY() const { return m_gridY; }
    // Also the objects' copy of the grid.
    void SetGrid(bool on, int32_t stepX, int32_t stepY);
    bool IsForPrinter() const { return m_forPrinter != 0; }
    // Also hands the flag to every object.
    void SetForPrinter(bool on);
    int32_t GetKind() const { return m_kind; }
    void SetKindAndPeriod(int32_t kind, int32_t period);
    // kYear, else kQuarter, else kMonth.
    int32_t GetPeriodKind() const;
    // False for the company and each-employee kinds.
    bool IsListKind() const;
    bool UsesSortField() const { return m_usesSortField != 0; }
    int32_t GetLanguage() const { return m_language; }
    int32_t GetDesignLanguage() const { return m_designLanguage; }
    // The current language of the presentation and every object.
    void SetLanguage(int32_t language);
    // The current and designer language of the presentation and every object.
    void SetDesignLanguage(int32_t language);
    bool IsPrintMode() const { return m_printMode != 0; }
    void SetPrintMode(bool on);

    // ---- copies, comparisons, searches
    // Makes the target (a new presentation) equal to this one, with deep
    // copies of the objects appended to its list; the identifier only when
    // withIdent.
    void CopyTo(CGraList& target, bool withIdent) const;
    // Comments, grid, kind and period flags, for-printer flag and the objects
    // pairwise; name, page, bands, flags, fonts and calculations are not
    // compared.
    bool IsSameContent(const CGraList& other) const;
    // Adds the objects that use the reference to the counters (conditional
    // lines, calculations, every other kind as fields); returns their total.
    int CountRubriqueUses(const std::string& ref, int& fields, int& condLines, int& calcs) const;
    // Recomputes whether an object refers to the employees' sort field.
    void CheckKind();
    // Puts the objects in drawing order: larger areas first, then higher
    // position keys; equal keys keep their order. With onlyOnce a list
    // sorted before is left.
    void SortObjects(bool onlyOnce);

    // ---- drawing
    // Marks the cells that continue the text of the cell ending at their
    // top-left corner (both without a border between them, the joined one
    // left-aligned). With onlyOnce a presentation resolved before is left.
    void ResolveJoinedCells(bool onlyOnce);
    // The width left free after the text of the cell whose top-right corner
    // is at the joined cell's top-left corner; 0 when there is none.
    int32_t GetCellRest(CDrawSurface& dc, const CGraObject& joined) const;
    // Every joined cell's text after the text it continues.
    void DrawJoinedCells(CDrawSurface& dc) const;
    // The joined cells whose rectangle lies within top..bottom (5 units of
    // tolerance at each end).
    void DrawJoinedCells(CDrawSurface& dc, int32_t top, int32_t bottom) const;

    // The designer's surface: the band separators with their markers, the
    // grey outside the page and the other columns, every object, the joined
    // cells and, in design display, the grid and the margins. Nothing in
    // print mode.
    void Draw(CDrawSurface& dc, bool design);

    // Prints band i (0 to 4) with its top at pageY, moved right by x; slice
    // k >= 1 prints the k-th page of a body line taller than a page, where
    // texts print on the slice of their top and shapes are cut at the
    // breaks. Returns the height printed.
    int32_t DrawBand(CDrawSurface& dc, int band, int32_t x, int32_t pageY, int32_t slice) const;
    // Whether the footers' bands print anything: an object or a joined cell
    // reaching below the body.
    bool ReachesBelowBody() const;

    // ---- editing in the designer (coordinates in layout units)
    // Key flags of the gestures.
    static constexpr int kShiftKey = 4;
    static constexpr int kCtrlKey = 8;
    // What the view paints over the presentation while a gesture runs:
    // dotted outlines, the rubber band and the band separator's tracking
    // lines. Erasing is repainting.
    struct Feedback {
        struct Outline {
            LayoutPoint p1;
            LayoutPoint p2;
            bool line;  // a line, else a rectangle
        };
        std::vector<Outline> outlines;
        bool rubberBand = false;
        LayoutRect band;
        int32_t trackedBoundary = -1;  // y of a dragged separator, -1 none
    };
    // Gestures of the selection tool: press, move, release. The release
    // tells whether something changed (moved or a boundary dragged).
    void OnLButtonDown(int32_t x, int32_t y, int keyFlags);
    void OnMouseMove(int32_t x, int32_t y, int keyFlags);
    bool OnLButtonUp();
    // Creation with a drawing tool: the new object follows the mouse and is
    // kept at the release when its two points differ.
    CGraObject* BeginNewObject(int32_t x, int32_t y, int32_t kind);
    void TrackNewObject(int32_t x, int32_t y, int keyFlags);
    bool EndNewObject();
    CGraObject* GetNewObject() const { return m_edit.newObject; }
    // For the cursor: 0 nothing, 1 over a selected object, 2 over a handle of
    // the single selected object.
    int HitTestSelection(int32_t x, int32_t y) const;
    Feedback GetFeedback() const;
    // The overlay of the feedback on the presentation's drawing.
    void DrawFeedback(CDrawSurface& dc) const;
    // The places to repaint since the last call.
    std::vector<LayoutRect> TakeRepaint();

    // ---- selection
    void ClearSelection();
    void SelectSingle(CGraObject* object);
    // Adds the unselected objects lying wholly inside the rectangle.
    void SelectInRect(const LayoutRect& area);
    void SetFocusObject(CGraObject* object);
    // Recounts the selection from the objects' flags (after an undo copy
    // came in): handles and multiple-selection marks follow the count.
    void RefreshSelection();
    // Repaints every selected object.
    void RedrawSelection();
    int GetSelectionCount() const { return m_edit.selectionCount; }
    // The topmost object under the point (field cells only when asked).
    CGraObject* ObjectAt(int32_t x, int32_t y, bool fieldsOnly) const;
    // Position in the list, -1 when not there.
    int FindObject(const CGraObject* object) const;
    // The only selected object, null with none or several.
    CGraObject* GetSingleSelected() const;
    std::vector<CGraObject*> GetSelection() const;

    // ---- queries on the single selected object (empty when the selection
    // is not exactly one object of the kinds the setting applies to)
    // Also corrects the object's kind to the one its item asks for.
    std::optional<int32_t> GetSelectedKind();
    std::optional<rub::FieldId> GetSelectedFieldId() const;
    std::optional<int32_t> GetSelectedAlignment() const;
    std::optional<int32_t> GetSelectedPeriodCumul() const;
    std::optional<int32_t> GetSelectedEmployeeCumul() const;
    std::optional<bool> GetSelectedCompress() const;
    bool SelectedHasText() const;
    std::optional<int32_t> GetSelectedLineWidth() const;
    std::optional<uint32_t> GetSelectedColor() const;
    std::optional<LogFont> GetSelectedFont() const;
    // Mode 0: texts, groups and images; 1 also calculations and conditional
    // lines; 2 any kind.
    std::optional<std::string> GetSelectedText(int mode) const;
    std::optional<std::string> GetSelectedCalc() const;
    std::string GetSelectedLabel() const;
    // The record common to every selected object; false and the defaults
    // when they differ or nothing is selected.
    bool GetSelectionAspect(CRectAspect& aspect) const;
    bool GetSelectionDateFormat(CDateAspect& format) const;
    bool GetSelectionNumberFormat(CValueFormat& format) const;

    // ---- commands on the selection
    void SetSelectionAlignment(int32_t alignment);
    void SetSelectionPeriodCumul(int32_t cumul);
    void SetSelectionEmployeeCumul(int32_t cumul);
    void SetSelectionCompress(bool on);
    void SetSelectionLineWidth(int32_t lineWidth);
    void SetSelectionColor(uint32_t color);
    void SetSelectionFont(const LogFont& font);
    void SetSelectionAspect(const CRectAspect& aspect);
    void SetSelectionDateFormat(const CDateAspect& format);
    void SetSelectionNumberFormat(const CValueFormat& format);
    // Single selection only.
    void SetSelectedText(const std::string& text);
    void SetSelectedReference(rub::FieldId fieldId);
    // 701 grid, 704-707 edges, 708-709 sizes, 710-713 one unit, 714-715
    // pushing overlapping cells apart.
    void AlignSelection(int command);
    void DeleteSelection();
    // A new clipboard presentation of copies of the selected objects. It is
    // bound to no document: a paste binds its copies.
    std::unique_ptr<CGraList> CopySelectionTo() const;
    // Copies of the clipboard's objects, moved by one grid step (20 units
    // without grid) and selected.
    void PasteFrom(const CGraList& clipboard);
    // "o=x;y d=w;h", "sel = n" or "h=" of a dragged band; in millimetres
    // with quarters or in units.
    std::string GetStatusText(bool millimetres) const;

    // ---- evaluation with an owner's values
    // Periods: the one of yearly presentations, the last of calculations.
    static constexpr int kYearPeriod = 53;
    static constexpr int kLastCalcPeriod = 54;
    // Init modes of Evaluate: the body band only (its calculations, and the
    // fields it prints: a line of a list is printed with the bands around it
    // evaluated on their own); the Init calculation first, then everything;
    // everything without it.
    enum InitMode { kInitBodyOnly = 0, kInitRun = 1, kInitAll = 2 };
    // Gives every object its value text for the owner (null: the company)
    // and period, in the print language or the owner's own; with a surface
    // the joined cells are drawn. True when the owner works in the period
    // (its "Début de la période" has a value).
    bool Evaluate(CDrawSurface* dc, const CValueFormat* defaultFormat, CValueSet* set, int period,
                  int initMode);
    // Empties the calculation language's temporaries and runs the Init
    // calculation, whose result is discarded.
    void RunInitCalc(CValueSet* set, int period);
    // Adds the fields that evaluating the presentation reads by name: its
    // cells' and conditional lines' items, and what its calculations (cells,
    // conditional lines, Init and split calculations) name or select in any
    // period. False when that cannot be told: no document, a computed list
    // (its rows are the items that have something to show), or a
    // calculation that builds the names it reads (CONCATENE) or reads too
    // many fields to list.
    bool CollectReads(std::vector<rub::FieldId>& fields) const;
    // Repeats every row of computed-list cells once per salary item of their
    // kinds that has something to show, moving what lies below down. An item
    // with a line of its own in the row's band (a conditional line on it that
    // no list made) is left to that line: a statement lists the other items
    // below the lines written for some.
    void ExpandLists(CValueSet* set, int period);
    // The object's date format with the presentation's year and quarter scope.
    CDateAspect GetDateAspect(const CGraObject& object) const;
    // The list number of the row a computed-list cell was expanded in.
    int32_t GetListCount() const { return m_listCount; }

    // ---- collapse table: the zones of conditional lines without value
    static constexpr size_t kMaxCollapseZones = 1500;
    void ResetCollapse() { m_collapse.clear(); }
    // Ignored once the table is full; zones stay sorted by top.
    void AddCollapse(int32_t top, int32_t bottom, bool compress);
    // The zones of every conditional line whose value is zero or empty.
    void ComputeCollapse();
    // Moves y up by the compressed zones above it; false when y lies in a zone.
    bool CollapseY(int32_t& y) const;
    int32_t GetCollapsedY(int32_t y) const;
    // The layout y of a printed y.
    int32_t ExpandY(int32_t y) const;
    int32_t GetCollapsedBodyHeight() const;

    // ---- page breaks of printing
    // Moves a page break at y up to the top of the first object it would cut
    // whose top is at or below the limit, again until no such object is cut;
    // lines and rectangles taller than 100 units never hold a break up.
    int32_t AdjustBreak(int32_t y, int32_t limit) const;
    // The page breaks inside a body line of that height that is taller than
    // a page: slice k runs from break k - 1 (the band's top for k = 1) to
    // break k (the band's bottom for the last). Each break comes after the
    // one before, so every object is printed once. Empty when a page holds
    // no body space.
    std::vector<int32_t> GetSliceBreaks(int32_t height) const;
    // Pages needed by such a line: one more than its breaks.
    int32_t CountSubPages(int32_t height) const { return int32_t(GetSliceBreaks(height).size()) + 1; }

    // ---- storage
    // Chunk "LGRA" version 4 (both directions).
    void Serialize(CChunkArchive& ar);
    // The record of an older document.
    void ReadOldFormat(COldArchive& ar);
    // The settings and every object as text, in a fixed order that makes two
    // dumps comparable line by line.
    void WriteTextDump(std::ostream& out) const;

private:
    // After reading: the objects get the for-printer flag and the sort-field
    // flag is recomputed.
    void FinishRead();
    struct CollapseZone {
        int32_t top;
        int32_t height;
        bool compress;
    };
    void EvaluateObject(CGraObject& object, const CValueFormat* defaultFormat, CValueSet* set, int period,
                        int sexContext, int initMode);
    // Whether a field cell is printed with the body band (or is a
    // conditional line, whose zone may move the body).
    bool NearBody(const CGraObject& object) const;
    // The calculation of a calculation cell or conditional line as text.
    std::string EvaluateCalcText(CGraObject& object, const CValueFormat* defaultFormat, CValueSet* set,
                                 int period, int sexContext) const;
    // The list row of cells starting at the object; returns the height added.
    int32_t ExpandListRow(const std::vector<CGraObject*>& cells, const LayoutRect& row, int32_t listNumber,
                          int period, CValueSet* set, const std::vector<std::string>& filters,
                          int32_t employeeCumul, int32_t periodCumul);
    // The band (0 to 4) that y lies in.
    int BandOf(int32_t y) const;
    // The items on which a conditional line that no list made stands in the
    // band of the row.
    std::set<std::string> ItemsWithLinesOfTheirOwn(const LayoutRect& row) const;
    void DrawSeparator(CDrawSurface& dc, int i) const;
    void DrawOutside(CDrawSurface& dc) const;
    void DrawGridAndMargins(CDrawSurface& dc) const;
    // Whether a list row shows the item: always-printed items, a value cell
    // with a value, or a row of description cells the item's modes let show.
    bool IsRowShown(const std::vector<CGraObject*>& cells, const std::vector<int>& subs,
                    const CRubrique& item, CValueSet* set, int period, int32_t employeeCumul,
                    int32_t periodCumul) const;
    // Reads a band count and that many boundaries, keeping the first five.
    template <typename ReadValue> void ReadBands(int32_t count, ReadValue read);

    // The state of the current gesture and of the selection.
    struct EditState {
        CGraObject* newObject = nullptr;
        CGraObject* focus = nullptr;
        int selectionCount = 0;
        CGraObject* pending = nullptr;  // pressed, dragged once the mouse leaves 2 units
        bool rubberBand = false;
        LayoutPoint bandStart;
        LayoutPoint bandEnd;
        bool toggle = false;
        bool ctrl = false;
        bool moving = false;
        int draggedBand = -1;
        int32_t bandGrab = 0;
        int32_t bandStartValue = 0;
        LayoutPoint press;
        bool moved = false;
        CGraObject* hot = nullptr;
    };
    bool IsBandSeparator(int i, int32_t y) const;
    void BeginMoveSelection(int32_t x, int32_t y);
    void TrackBand(int32_t y);
    // True when an object moved or a boundary did.
    bool EndMove();
    bool EndBandDrag();
    void EndToggle();
    // 714 and 715: overlapping field cells pushed apart.
    void DistributeSelection(bool vertically);
    LayoutRect FeedbackBounds() const;
    static LayoutRect ObjectArea(const CGraObject& object);
    // Takes the object out of the list and deletes it.
    void RemoveObject(CGraObject* object);
    void Repaint(const LayoutRect& r);
    void RepaintObject(const CGraObject& object);
    // Handles and multiple marks by the count.
    void MarkSelection();
    template <typename Apply> void ForSelection(Apply apply);
    void DropEditPointers(const CGraObject* object);

    std::string m_ident;
    CLangStr m_name;
    CLangStr m_comment;
    int32_t m_language = -1;
    int32_t m_designLanguage = -1;
    int32_t m_actionId = 0;
    ObjectList m_objects;
    CPresDocument* m_document = nullptr;
    int32_t m_model = 0;
    int32_t m_gridOn = 1;
    int32_t m_gridX = 11;
    int32_t m_gridY = 11;
    int32_t m_printMode = 0;
    int32_t m_forPrinter = 0;
    int32_t m_year = 0;
    int32_t m_quarter = 0;
    int32_t m_kind = kUndefined;
    int32_t m_usesSortField = 0;
    std::string m_splitCalc;
    std::string m_initCalc;
    int32_t m_pageWidth = 210;
    int32_t m_pageHeight = 297;
    int32_t m_marginLeft = 20;
    int32_t m_marginTop = 20;
    int32_t m_marginRight = 20;
    int32_t m_marginBottom = 20;
    int32_t m_flags = kFirstFooterAtBottom | kSecondFooterAtBottom | kGrowWithContent;
    int32_t m_columns = 1;
    std::array<int32_t, kBands> m_bands = {200, 280, 320, 400, 600};
    std::string m_chainedIdent;
    LogFont m_font;
    int32_t m_listWidth = 150;
    int32_t m_sorted = 0;
    int32_t m_joinedResolved = 0;
    std::vector<CollapseZone> m_collapse;
    int32_t m_listCount = 0;
    EditState m_edit;
    std::vector<LayoutRect> m_repaint;
};

// The current language of a presentation; -1 without one.
int32_t GetPresLanguage(const CGraList* list);
