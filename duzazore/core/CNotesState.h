#pragma once
// Dialog 254 "Notes": a long read-only text (the message journal, the news
// of a model update, a document's update messages) that the user can copy,
// with an optional box that marks the messages as read and an optional
// "Compare" that shows two versions in the outside compare program.
#include <memory>
#include <string>
#include <vector>

#include "duzazore/core/CCompareFolder.h"

#include "platform/DialogState.h"

class CNotesState : public platform::DialogState {
public:
    static constexpr int kTemplate = 254;
    static constexpr int kText = 260;
    static constexpr int kReadMark = 901;
    static constexpr int kLabel = 1215;
    static constexpr int kCopy = 1026;
    static constexpr int kCompare = 1025;

    // The text as shown: every line ends with CR LF, whether it came with
    // a bare line feed or with CR LF.
    std::string DisplayText() const;
    // The lines of the shown text, for the clipboard.
    std::vector<std::string> Lines() const;

    std::string m_text;
    // -1: no box; 0 or 1: the box's state.
    int m_readMark = 0;
    // Replaces the label above the text when not empty.
    std::string m_label;

    // The two versions "Compare" shows, written until the dialog goes.
    void SetCompare(const std::string& program, const std::string& before, const std::string& after);
    bool CanCompare() const { return m_versions && m_versions->IsWritten() && !m_compareProgram.empty(); }
    const CCompareFolder* Versions() const { return m_versions.get(); }
    // False when the program could not start.
    bool Compare() const;

private:
    std::string m_compareProgram;
    std::unique_ptr<CCompareFolder> m_versions;
};
