#pragma once
// The process-wide message journal of long operations (conversions, exports,
// imports): while it is active, they and the calculations they run file
// messages under a heading such as an employee's name. Messages are kept
// once each, ordered by heading and then by message, and shown together at
// the end in the notes window. User-interface thread only.
//
// The journal text is a run of CR LF lines, each "heading \v heading+message".
#include <set>
#include <string>
#include <unordered_set>

class CMessageJournal {
public:
    static CMessageJournal& Instance();
    // An inactive, empty journal (tests).
    void Reset();

    // Sets the active flag and empties the text and the heading.
    void Begin(bool active);
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    void SetHeading(const std::string& heading) { m_heading = heading; }
    const std::string& GetHeading() const { return m_heading; }

    // Adds heading + message under the current heading, unless an identical
    // entry is already there.
    void AddLine(const std::string& message);
    std::string GetText() const;
    bool IsEmpty() const { return m_lines.empty(); }

    // The text shown to the user: each heading once (trailing ':' and blanks
    // replaced by " :"), its messages indented by two blanks, an empty line
    // between headings.
    std::string BuildDisplayText() const;

    // Shows the journal in the notes window (dialog 254) when it holds lines,
    // with label replacing the window's label when not empty; then empties it
    // and clears the active flag.
    void Show(const std::string& label);

private:
    CMessageJournal() = default;

    bool m_active = false;
    // The lines in their order, and what each holds after its heading mark:
    // a journal of thousands of lines files each one at once.
    std::set<std::string> m_lines;
    std::unordered_set<std::string> m_entries;
    std::string m_heading;
};

// The journal's operations under their usual names.
void BeginJournal(bool active);
void SetJournalHeading(const std::string& heading);
void AddJournalLine(const std::string& message);
void ShowJournal(const std::string& label);
