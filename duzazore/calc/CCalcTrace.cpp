/*
 * Builds each trace line in an object that lives as long as the operation it describes and appends
 * it to the shared text on destruction. The constructor takes a depth level and remembers the
 * evaluation mode, the Add methods write the operands, and End or EndWithError closes the line.
 * Closing also writes the remembered mode back into the global evaluation state, so it changes
 * more than text.
 */
#include "duzazore/calc/CCalcTrace.h"

#include "duzazore/calc/CCalcState.h"
#include "duzazore/calc/CalcKeywords.h"
#include "duzazore/calc/CalcValue.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/Formatting.h"

namespace {

const char kError[] = " >ERREUR< ";
const char kEmpty[] = "<vide>";
const char kLineEnd[] = "\r\n";

// The text of a value as a line shows it, in the current evaluation mode.
std::string ValueText(int type, const Fract64& number, const std::string& text)
{
    // Tested before the type: outside kCalcEvaluate there is no computed value to show.
    if (CalcState().mode != kCalcEvaluate)
        return "___";
    switch (type) {
    case kCalcTypeText: {
        std::string out = "\"";
        if (text.size() > kCalcTraceTextLength) {
            out.append(text, 0, kCalcTraceTextLength);
            out += "...";
        } else {
            out += text;
        }
        out += '"';
        return out;
    }
    case kCalcTypeList: {
        // Number part, slash, text part: an empty number with the text A gives <vide>/A.
        std::string out =
            IsCalcEmpty(number) ? std::string(kEmpty) : Fract64ToText(number.Int(), 0, 0, false, false);
        out += '/';
        out += text;
        return out;
    }
    case kCalcTraceRawText:
        return text;
    default:
        break;
    }
    if (IsCalcEmpty(number))
        return kEmpty;
    if (type == kCalcTypeDate)
        return FormatDayNumber(nullptr, int32_t(number));
    return Fract64ToText(number, 0, 2, false, false);
}

}  // namespace

CCalcTrace::CCalcTrace()
    : m_mode(CalcState().mode)
{
    CCalcTraceState& state = CalcTraceState();
    ++state.depth;
    // Two blanks a level: the outermost line has depth 1 and no indent, a line at depth 3 has four
    // blanks.
    m_text.assign(size_t(2 * (state.depth - 1)), ' ');
}

CCalcTrace::~CCalcTrace()
{
    CCalcTraceState& state = CalcTraceState();
    state.text += m_text;
    --state.depth;
}

void CCalcTrace::BeginCall(int stringId)
{
    m_text += LangString(unsigned(stringId));
    m_text += "( ";
    m_parenthesis = true;
}

void CCalcTrace::AddValue(int type, const Fract64& number, const std::string& text)
{
    if (m_count > 0)
        m_text += " ; ";
    m_text += ValueText(type, number, text);
    ++m_count;
}

void CCalcTrace::AddLabelledValue(const std::string& label, int type, const Fract64& number,
                                  const std::string& text)
{
    // The raw type keeps AddValue from quoting or formatting the joined text again.
    AddValue(kCalcTraceRawText, Fract64(), label + " = " + ValueText(type, number, text));
}

void CCalcTrace::AddOperator(int op, int type, const Fract64& number, const std::string& text)
{
    m_text += ' ';
    m_text += CalcKeywordText(op);
    m_text += ' ';
    // Zeroed so that AddValue writes no " ; " before the right operand.
    m_count = 0;
    AddValue(type, number, text);
}

void CCalcTrace::AddReference(const std::string& name, const std::string& periodName, int type,
                              const Fract64& number, const std::string& text)
{
    m_text += name;
    if (!periodName.empty()) {
        m_text += '[';
        m_text += periodName;
        m_text += ']';
    }
    m_text += " ==> ";
    m_text += ValueText(type, number, text);
    m_text += kLineEnd;
}

void CCalcTrace::Close()
{
    if (m_parenthesis)
        m_text += " )";
    m_text += " ==> ";
    m_count = 0;
    // Restored before End formats the result, which would show as "___" if the call had left the
    // mode at kCalcSkip.
    CalcState().mode = m_mode;
}

void CCalcTrace::End(int result, int type, const Fract64& number, const std::string& text)
{
    Close();
    m_text += result != 0 ? std::string(kError) : ValueText(type, number, text);
    m_text += kLineEnd;
}

void CCalcTrace::EndWithError()
{
    Close();
    m_text += kError;
    m_text += kLineEnd;
}
