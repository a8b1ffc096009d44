#pragma once
// The report of what a recalculation changed in an employee's salary: a
// snapshot of the value set is taken before the recalculation, compared with
// the set afterwards, and the changed fields are shown item by item (the
// important ones in bold) in a window whose list can be copied. One report
// at a time, program-wide; user-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CValueSet;

class CSalaryChangeReport {
public:
    // The window's resource number; its texts are numbered from it.
    static constexpr unsigned kTemplate = 1648;
    // One row of the report: the number text, the name, before and after.
    struct Row {
        bool bold = false;
        std::string columns[4];
    };
    // What the window shows: the employee's name, the period's name (empty
    // for the data without a period) and the report text, one line per
    // changed field: an optional "*" (bold) and four columns separated by
    // 0xA6, each line ended by "\n".
    struct Changes {
        std::string employee;
        std::string period;
        std::string text;
    };
    // Shows the changes (the window "Changement sur le salaire").
    using Viewer = std::function<void(const Changes&)>;

    // Many salaries made again at once (after a changed rate, for the whole
    // year): while a batch lasts the changes are gathered, and its end shows
    // them in one window, each salary's rows under a row naming its employee
    // and month (one salary alone shows as ever). Batches may nest.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    static CSalaryChangeReport& Instance();
    // Disarmed, without snapshot or viewer (tests).
    void Reset();
    void SetViewer(Viewer viewer) { m_viewer = std::move(viewer); }
    bool HasViewer() const { return bool(m_viewer); }

    // Arms the report with a copy of the set; an earlier snapshot not yet
    // shown is dropped.
    void TakeSalarySnapshot(const CValueSet& set);
    bool IsSnapshotArmed() const { return m_armed; }
    // When armed: disarms, compares the recalculated set with the snapshot
    // for the period and shows the changes when one counts (changes of data
    // items alone count only with showAll); the snapshot goes. Answers the
    // changes shown, or an empty text when nothing was shown.
    Changes ShowSalaryChanges(const CValueSet& set, int period, bool showAll);
    // The same against the set as it was before, without a snapshot (many
    // salaries of one set made again in turn).
    Changes ShowSalaryChanges(const CValueSet& before, const CValueSet& set, int period, bool showAll);

    // The report text of the set against a snapshot; counted tells whether a
    // change opens the window.
    static std::string Compare(const CValueSet& before, const CValueSet& after, int period, bool showAll,
                               bool& counted);
    // The caption of the window for the changes.
    static std::string Caption(const Changes& changes);
    // The changes of several salaries as one: no employee nor period, each
    // salary's rows under a bold row naming them.
    static Changes Gathered(const std::vector<Changes>& each);
    // The rows of a report text; a line with fewer than three separators
    // ends it.
    static std::vector<Row> Rows(const std::string& text);
    // The text put on the clipboard: one CR LF line per row, its four
    // columns separated by tabs.
    static std::string ClipboardText(const std::vector<Row>& rows);

private:
    CSalaryChangeReport() = default;
    void EndBatch();

    bool m_armed = false;
    int m_batches = 0;
    std::vector<Changes> m_gathered;
    std::unique_ptr<CValueSet> m_snapshot;
    Viewer m_viewer;
};
