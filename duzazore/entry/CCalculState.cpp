#include "duzazore/entry/CCalculState.h"

#include <algorithm>

#include "duzazore/calc/CCalcDocument.h"
#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/calc/EvaluateCalc.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/core/TextUtil.h"
#include "platform/UiService.h"

namespace {

constexpr unsigned kCaptionString = 523;
// Each number is the string that lists a category's operations; the descriptions follow it, one
// per slot.
constexpr unsigned kCategoryStrings[] = {50400, 50420, 50440, 50460, 50480, 50600};
// Keeps the low 20 bits of a list row's value, which are the field id.
constexpr uint32_t kFieldBits = 0xFFFFF;
// The kind given to the check: no plain word is taken as a text.
constexpr int kNoPlainWord = -1;
// A typed run holding one of these is not a name to complete. The space is missing on purpose of
// names with several words: only a leading space stops the completion.
constexpr char kCompletionStops[] = "\"\n+*/-();,0123456789.<>=";

int IconOfCode(char code)
{
    switch (code) {
    case 'a':
        return 0;
    case 'n':
        return 1;
    case 'f':
        return 2;
    case 'd':
        return 4;
    case 't':
        return 5;
    case 'b':
        return 7;
    case 'A':
        return 11;
    case 'm':
        return 12;
    default:
        return -1;
    }
}

// Index of the first character of the line holding pos: in "ab\ncd", 4 gives 3.
int LineStart(const std::string& text, int pos)
{
    while (pos > 0 && text[size_t(pos - 1)] != '\n')
        --pos;
    return pos;
}

}  // namespace

CCalculState::CCalculState(CCalcDocument* document, CRubriqueTable* table)
    : m_document(document)
    , m_table(table)
    , m_fields(table, true)
{
}

bool CCalculState::Edit(CCalcDocument* document, CRubriqueTable* table, const std::string& title,
                        std::string& tokens, rub::FieldId contextFieldId)
{
    CCalculState state(document, table);
    state.m_tokens = tokens;
    state.m_title = title;
    state.m_contextFieldId = contextFieldId;
    if (platform::Ui().RunDialog(kTemplate, state) != platform::kOk)
        return false;
    // The caller's tokens change only on OK; after a cancel they are as they were.
    tokens = state.m_tokens;
    return true;
}

void CCalculState::Open()
{
    std::string text;
    DecompileCalcText(m_document != nullptr ? m_document->GetReasonCodes() : nullptr, m_table, m_tokens,
                      text);
    // The line end must be noted before the text is reduced to "\n", since ToSource puts it back.
    // One "\r\n" is enough to choose it for the whole text, and a text of a single line gets it
    // too.
    const bool crlf = text.find("\r\n") != std::string::npos;
    m_lineEnd = crlf || text.find('\n') == std::string::npos ? "\r\n" : "\n";
    ReplaceAllText(text, "\r\n", "\n");
    m_text = text;
    m_remembered = text;
    m_selStart = m_selEnd = 0;
    m_completing = false;
    SelectCategory(kFirstCategory);
    m_fields.SetContextField(m_contextFieldId);
    m_fields.Categories().CheckAll();
    ApplyPreset(CRubriqueCategories::kContextuelPreset);
}

std::string CCalculState::Caption() const
{
    if (m_title.empty())
        return LangString(unsigned(kTemplate) * 100000);
    std::string caption = LangString(kCaptionString);
    SubstituteArg(caption, m_title, 1);
    return caption;
}

// ---- operation list

void CCalculState::SelectCategory(int radio)
{
    // A number out of range leaves the category and its list as they are, which keeps the index
    // into kCategoryStrings valid.
    if (radio < kFirstCategory || radio > kLastCategory)
        return;
    m_category = radio;
    m_operations.clear();
    const std::string list = LangString(kCategoryStrings[radio - kFirstCategory]);
    size_t begin = 0;
    for (int slot = 0; slot < kOperationSlots && begin < list.size(); ++slot) {
        size_t end = list.find('\n', begin);
        if (end == std::string::npos)
            end = list.size();
        const std::string item = list.substr(begin, end - begin);
        begin = end + 1;
        if (item.size() < 2 || item[0] == '#')
            continue;
        m_operations.push_back({slot, item.substr(1), IconOfCode(item[0])});
    }
}

std::string CCalculState::Description(int slot) const
{
    return LangString(kCategoryStrings[m_category - kFirstCategory] + 1 + unsigned(slot));
}

void CCalculState::InsertOperation(int slot)
{
    for (const Operation& operation : m_operations) {
        if (operation.slot != slot)
            continue;
        const int start = std::min(m_selStart, m_selEnd);
        Replace(operation.text);
        // The caret goes just inside the first parenthesis: "abs()" inserted at 10 leaves it at
        // 14. The search starts at 1, so an operation that itself begins with "(" leaves the caret
        // where Replace put it.
        const size_t paren = operation.text.find('(', 1);
        if (paren != std::string::npos)
            m_selStart = m_selEnd = start + int(paren) + 1;
        m_remembered = m_text;
        m_completing = false;
        return;
    }
}

// ---- item list

void CCalculState::ApplyPreset(int radio)
{
    m_fields.ApplyPreset(radio);
}

void CCalculState::OnBoxClicked(int boxId, bool checked)
{
    m_fields.OnBoxClicked(boxId, checked);
}

void CCalculState::SetSearchText(const std::string& text)
{
    m_search = text;
    m_fields.SetFilterText(text);
}

bool CCalculState::InsertField()
{
    const int row = List().GetCurrentItem();
    if (row < 0 || m_table == nullptr)
        return false;
    const rub::FieldId fieldId = rub::FieldId(uint32_t(List().GetItemValue(row)) & kFieldBits);
    CRubrique* item = m_table->FindByNumber(fieldId);
    if (item == nullptr)
        return false;
    item->NoteFieldUse(rub::SubFieldOf(fieldId));
    // With the caret still at the end of the typed word, the selection is stretched back over it
    // so that the item's name replaces it: "sal" typed at 10 selects 10 to 13. Once the caret has
    // moved, the name goes in at the caret.
    if (m_completing && m_selStart == m_selEnd && m_selEnd == m_completionEnd)
        m_selStart = m_completionStart;
    Replace(item->GetName(fieldId | rub::FieldId(rub::kNameWithPrefix)));
    // Done before SetEdit, which would otherwise take the inserted name for typing and start a new
    // completion; with nothing new to find, it clears the search.
    m_remembered = m_text;
    m_completing = false;
    SetEdit(m_text, m_selStart, m_selEnd);
    return true;
}

// ---- formula field

void CCalculState::SetEdit(const std::string& text, int selStart, int selEnd)
{
    m_text = text;
    m_selStart = selStart;
    m_selEnd = selEnd;
    std::string typed;
    int start = 0;
    int end = 0;
    FindInsertedText(m_remembered, m_text, typed, start, end);
    // While a word is being completed m_remembered is left at the text before it, so the next
    // keystroke again yields the whole word so far, not just its last letter.
    if (!typed.empty() && typed[0] != ' ' && typed.find_first_of(kCompletionStops) == std::string::npos) {
        ApplyPreset(CRubriqueCategories::kContextuelPreset);
        SetSearchText(typed);
        m_completing = true;
        m_completionStart = start;
        m_completionEnd = end;
        return;
    }
    m_remembered = m_text;
    m_completing = false;
    SetSearchText(std::string());
}

CCalculState::Key CCalculState::OnKey(EditKey key, bool ctrl)
{
    const bool atTypedEnd = m_completing && m_selStart == m_selEnd && m_selEnd == m_completionEnd;
    switch (key) {
    case EditKey::kUp:
    case EditKey::kDown:
        // Plain arrows move the caret as usual unless it stands at the end of the word being
        // completed; with Ctrl they always go to the list.
        if (!ctrl && !atTypedEnd)
            return Key::kDefault;
        if (!m_fields.SelectEnd(key == EditKey::kUp))
            return Key::kHandled;
        return key == EditKey::kUp ? Key::kListLast : Key::kListFirst;
    case EditKey::kTab: {
        if (ctrl)
            return Key::kDefault;
        const int caret = std::min(m_selStart, m_selEnd);
        const int column = caret - LineStart(m_text, caret);
        // Fills up to the next multiple of 4: column 5 gets 3 spaces, column 8 gets 4.
        Replace(std::string(size_t(4 - column % 4), ' '));
        SetEdit(m_text, m_selStart, m_selEnd);
        return Key::kHandled;
    }
    case EditKey::kEnter: {
        if (ctrl)
            return Key::kOk;
        const int lineStart = LineStart(m_text, std::min(m_selStart, m_selEnd));
        size_t blanks = 0;
        // The new line takes over the indentation of the line where the selection starts.
        while (size_t(lineStart) + blanks < m_text.size() && m_text[size_t(lineStart) + blanks] == ' ')
            ++blanks;
        Replace("\n" + std::string(blanks, ' '));
        SetEdit(m_text, m_selStart, m_selEnd);
        return Key::kHandled;
    }
    }
    return Key::kDefault;
}

void CCalculState::Replace(const std::string& text)
{
    // The bounds are put in order and clamped to the text, so a reversed or stale selection cannot
    // make replace throw. m_remembered is left to the caller.
    const int from = std::clamp(std::min(m_selStart, m_selEnd), 0, int(m_text.size()));
    const int to = std::clamp(std::max(m_selStart, m_selEnd), from, int(m_text.size()));
    m_text.replace(size_t(from), size_t(to - from), text);
    m_selStart = m_selEnd = from + int(text.size());
}

CCalculState::OkResult CCalculState::OnOK(bool listHasFocus)
{
    // With the focus in the list, OK inserts the current item and keeps the dialog open, even when
    // there was nothing to insert.
    if (listHasFocus) {
        InsertField();
        return OkResult::kInserted;
    }
    std::string source = ToSource();
    std::string tokens;
    int position = 0;
    const CValueFormat* format = m_document != nullptr ? m_document->GetDefaultFormat() : nullptr;
    if (CompileAndCheckCalc(m_document, m_table, m_contextFieldId, format, kNoPlainWord, source, tokens,
                            position)) {
        m_tokens = tokens;
        return OkResult::kAccepted;
    }
    // A refused formula leaves m_tokens alone and puts the caret at the position reported,
    // converted from the source's line ends to those of m_text.
    m_selStart = m_selEnd = EditPosition(source, position);
    return OkResult::kRefused;
}

std::string CCalculState::ToSource() const
{
    std::string source = m_text;
    if (m_lineEnd != "\n")
        ReplaceAllText(source, "\n", m_lineEnd.c_str());
    return source;
}

int CCalculState::EditPosition(const std::string& source, int position) const
{
    const int end = std::clamp(position, 0, int(source.size()));
    int pos = end;
    // Each "\r\n" before the position counts two characters in the source but one in m_text:
    // position 3 in "a\r\nb" becomes 2.
    for (int i = 0; i + 1 < end; ++i) {
        if (source[size_t(i)] == '\r' && source[size_t(i) + 1] == '\n')
            --pos;
    }
    return std::min(pos, int(m_text.size()));
}
