/*
 * Collects messages and shows them together in one dialog, grouped by heading and without
 * duplicates. The order is Begin, then a heading and its lines, then Show, which turns the stored
 * lines into display text and empties the journal. A stored line carries its heading twice, as the
 * sort key and at the start of the entry, and BuildDisplayText takes both off again.
 */
#include "duzazore/core/CMessageJournal.h"

#include "duzazore/core/CNotesState.h"
#include "duzazore/core/TextUtil.h"
#include "platform/UiService.h"

namespace {

// Ends the sort key of a stored line. It sorts below the blank and the printable characters, so
// the lines of heading "A" stay together ahead of those of "AB".
constexpr char kHeadingEnd = '\v';

// Replaces every line feed by a line feed and two blanks.
std::string IndentContinuations(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        out += c;
        if (c == '\n')
            out += "  ";
    }
    return out;
}

}  // namespace

CMessageJournal& CMessageJournal::Instance()
{
    static CMessageJournal journal;
    return journal;
}

void CMessageJournal::Reset()
{
    m_active = false;
    m_lines.clear();
    m_entries.clear();
    m_heading.clear();
}

void CMessageJournal::Begin(bool active)
{
    Reset();
    m_active = active;
}

void CMessageJournal::AddLine(const std::string& message)
{
    const std::string entry = m_heading + message;
    // Only an identical entry counts as a duplicate: a message that merely
    // appears inside a longer one is still filed. Lines sort byte by byte,
    // as unsigned characters, heading first.
    if (m_entries.insert(entry).second)
        m_lines.insert(m_heading + kHeadingEnd + entry + "\r\n");
}

std::string CMessageJournal::GetText() const
{
    std::string text;
    for (const std::string& line : m_lines)
        text += line;
    return text;
}

// With heading "Stock: " and message "vide", the stored line is "Stock: ", the mark, "Stock: vide"
// and CR LF; it comes out as the title "Stock :" with "vide" below, indented by two blanks.
std::string CMessageJournal::BuildDisplayText() const
{
    const std::string text = GetText();
    std::string display;
    std::string previous;
    size_t pos = 0;
    while (pos < text.size()) {
        // Lines end with CR LF; a lone line feed belongs to a message of several lines.
        size_t lineEnd = text.find("\r\n", pos);
        lineEnd = lineEnd == std::string::npos ? text.size() : lineEnd + 2;
        const std::string line = text.substr(pos, lineEnd - pos);
        pos = lineEnd;

        std::string heading;
        std::string rest = line;
        const size_t mark = line.find(kHeadingEnd);
        if (mark != std::string::npos) {
            heading = line.substr(0, mark);
            rest = line.substr(mark + 1);
        }
        // Lines without a heading that come first get no title, because previous starts out empty.
        if (heading != previous) {
            if (!display.empty())
                display += "\r\n";
            previous = heading;
            std::string shown = heading;
            while (!shown.empty() && (shown.back() == ':' || shown.back() == ' '))
                shown.pop_back();
            display += shown + " :\r\n";
        }
        if (!heading.empty()) {
            if (rest.compare(0, heading.size(), heading) == 0)
                rest.erase(0, heading.size());
            rest = "  " + IndentContinuations(rest);
            // Indenting also adds two blanks after the closing CR LF; left there, they would shift
            // the next line to the right.
            while (!rest.empty() && rest.back() == ' ')
                rest.pop_back();
        }
        display += rest;
    }
    return display;
}

void CMessageJournal::Show(const std::string& label)
{
    if (!IsEmpty()) {
        CNotesState notes;
        notes.m_text = BuildDisplayText();
        notes.m_label = label;
        notes.m_readMark = -1;
        platform::Ui().RunDialog(CNotesState::kTemplate, notes);
    }
    // Emptied even when no dialog was shown. The heading stays set; Begin clears it.
    m_lines.clear();
    m_entries.clear();
    m_active = false;
}

void BeginJournal(bool active)
{
    CMessageJournal::Instance().Begin(active);
}
void SetJournalHeading(const std::string& heading)
{
    CMessageJournal::Instance().SetHeading(heading);
}
void AddJournalLine(const std::string& message)
{
    CMessageJournal::Instance().AddLine(message);
}
void ShowJournal(const std::string& label)
{
    CMessageJournal::Instance().Show(label);
}
