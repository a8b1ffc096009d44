/*
 * Runs token strings through the expression evaluator and wraps that run for the calculation
 * editor. EvaluateCalc saves the shared calculation state, fills it from its arguments, evaluates
 * and restores it, so a calculation may start another. CheckCalcSyntax calls it in check mode and
 * turns a failure into a position in readable text. CompileAndCheckCalc first compiles the typed
 * source, then checks the tokens against a scratch value set, and either accepts them or shows a
 * message box.
 */
#include "duzazore/calc/EvaluateCalc.h"

#include <vector>

#include "duzazore/calc/CCalcDocument.h"
#include "duzazore/calc/CCalcDebugState.h"
#include "duzazore/calc/CCalcState.h"
#include "duzazore/calc/CCalcTrace.h"
#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/calc/CalcEvaluator.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/calc/CalcValue.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "platform/UiService.h"

namespace {

// The sex context that empties the result unless the calculation asked for
// the sex.
constexpr int kSexContextAskOnly = 22;

// An unknown item gives an empty name, so a message can still be built; the flag added to the
// number asks for the name with its prefix.
std::string PrefixedName(const CRubriqueTable* table, rub::FieldId fieldId)
{
    const CRubrique* item = table != nullptr ? table->FindByNumber(fieldId) : nullptr;
    if (item == nullptr)
        return std::string();
    return item->GetName(rub::FieldId(uint32_t(fieldId) | rub::kNameWithPrefix));
}

}  // namespace

int EvaluateCalc(CValueSet* valueSet, rub::FieldId fieldUnderComputation, int /*unused*/,
                 const CValueFormat* format, const CDateAspect* dateAspect, const char* tokens, int& type,
                 Fract64& number, std::string& text, int& consumed, int mode, int employee, int period,
                 int sexContext, int lastPeriod)
{
    CCalcState& s = CalcState();
    // Tested before the state is saved, so this return needs no matching PopCalcContext.
    if (s.Depth() >= kCalcMaxNesting) {
        type = kCalcTypeNone;
        consumed = 0;
        s.circularField = fieldUnderComputation;
        return kCalcMsgCircular;
    }
    // Only the outermost evaluation clears these, so nested ones add to the same counts.
    if (s.Depth() == 0) {
        s.loopPasses = 0;
        s.keywordCalls = 0;
        s.textTooLong = false;
    }
    // Everything set below belongs to this evaluation; the saved state comes back with
    // PopCalcContext, which every path from here must reach.
    PushCalcContext();
    CValueSetHost* host = valueSet != nullptr ? valueSet->GetDocument() : nullptr;
    s.document = host != nullptr ? host->AsCalcDocument() : nullptr;
    s.sexContext = sexContext;
    s.valueSet = valueSet;
    s.employee = employee;
    s.format =
        format != nullptr ? format : (s.document != nullptr ? s.document->GetDefaultFormat() : nullptr);
    s.dateAspect = dateAspect;
    s.lastPeriod = lastPeriod < 0 ? kCalcDefaultLastPeriod : lastPeriod;
    s.mode = mode;
    s.callerMode = mode;
    s.period = period;
    s.fieldUnderComputation = fieldUnderComputation;
    s.noRounding = false;
    s.carryBack = kCarryBackNone;
    s.firstErrorAt = nullptr;
    s.nesting = 0;
    s.ResetUnnamedTemps();
    if (CalcTraceState().IsOn())
        CalcTraceState().text.clear();

    type = kCalcTypeNone;
    const char* const start = tokens != nullptr ? tokens : "";
    const char* p = start;
    int result = EvalComparison(p, 0, type, number, text);
    // Taken before the blanks are skipped, so trailing blanks are not counted as used.
    consumed = int(p - start);
    SkipCalcBlanks(p);
    if (result == kCalcOk && *p != '\0')
        result = kCalcFailed;  // something is left over
    // A check points at the first error of a keyword call, not at the end of
    // what the calls around it read after it.
    if (result != kCalcOk && mode != kCalcEvaluate && s.firstErrorAt != nullptr)
        consumed = int(s.firstErrorAt - start);
    // The marker has a meaning only during evaluation; callers get an empty text instead.
    if (IsCalcEmptyMarker(text))
        text.clear();
    // Reads the state and not the parameter, because the evaluation itself may have changed the
    // context.
    if (s.sexContext == kSexContextAskOnly)
        number = CalcEmptyNumber();

    // Must be copied before the pop, while noRounding still belongs to this evaluation.
    s.endedWithoutRounding = s.noRounding;
    PopCalcContext();
    // A check or a skipped evaluation writes no trace to show.
    if (CalcTraceState().IsOn() && mode == kCalcEvaluate)
        CCalcDebugState::ShowTrace(valueSet, period, start);
    return result;
}

int CheckCalcSyntax(CCalcDocument* document, CValueSet* valueSet, rub::FieldId fieldUnderComputation,
                    const CValueFormat* format, const std::string& tokens, std::string& text, int& position)
{
    position = 0;
    if (tokens.empty())
        return kCalcOk;
    int type = kCalcTypeNone;
    Fract64 number;
    std::string value;
    int consumed = 0;
    const int result = EvaluateCalc(valueSet, fieldUnderComputation, 0, format, nullptr, tokens.c_str(), type,
                                    number, value, consumed, kCalcCheck, 0, 0, -1, kCalcDefaultLastPeriod);
    if (result != kCalcOk) {
        position = consumed;
        DecompileCalc(document != nullptr ? document->GetReasonCodes() : nullptr,
                      valueSet != nullptr ? valueSet->GetTable() : nullptr, tokens, text, position);
    }
    return result;
}

int CompileAndCheckCalc(CCalcDocument* document, CRubriqueTable* table, rub::FieldId fieldUnderComputation,
                        const CValueFormat* format, int fieldKind, std::string& source, std::string& tokens,
                        int& position)
{
    const CalcReasonList* reasons = document != nullptr ? document->GetReasonCodes() : nullptr;
    CCalcState& s = CalcState();
    // Cleared so that the message cannot name a keyword left from an earlier check.
    s.failingKeyword = 0;
    int errorPos = -1;
    int result = kCalcFailed;
    // A result other than 0 means that the source compiled; errorPos matters only in the other
    // case.
    if (CompileCalc(reasons, table, source, tokens, errorPos) != 0) {
        // An empty calculation is accepted without a check.
        if (tokens.empty())
            return 1;
        // The check runs on a temporary value set, so no employee's values are needed or touched.
        CValueSet scratch(table, document, nullptr);
        std::string text;
        int pos = 0;
        result = CheckCalcSyntax(document, &scratch, fieldUnderComputation, format, tokens, text, pos);
        if (result == kCalcOk)
            return 1;
        position = pos;
    } else {
        position = errorPos;
    }

    // A single word typed for a text field is a text constant.
    if ((fieldKind == kCalcTypeText || fieldKind == kCalcTypeList) && IsPlainCalcWord(source)) {
        std::string quoted = "\"";
        for (char c : source) {
            quoted += c;
            // For example, O"K becomes "O""K".
            if (c == '"')
                quoted += '"';  // a quote inside the word stays part of it
        }
        quoted += '"';
        source = quoted;
        tokens = quoted;
        return 1;
    }

    int message = kCalcMsgIncorrect;
    std::vector<std::string> args;
    if (result == kCalcMsgCircular) {
        message = kCalcMsgCircular;
        // Names the item where the nesting was refused, then the item being edited.
        args = {PrefixedName(table, s.circularField), PrefixedName(table, fieldUnderComputation)};
    } else {
        // Codes without a message of their own, such as 2, are shown as 41028, while 41007 is
        // shown as itself.
        if (result >= kCalcFirstMessage && result <= kCalcLastMessage)
            message = result;
        const std::string keyword =
            s.failingKeyword > 0 ? LangString(unsigned(s.failingKeyword)) : std::string();
        args = {"\"" + keyword + "\""};
    }
    platform::MessageBoxNumber(LangActiveTable(), message, args, platform::Buttons::Ok,
                               platform::Icon::Error);
    return 0;
}

bool IsPlainCalcWord(const std::string& text)
{
    // Blanks and operators are not in the list, so several words, or a+b, pass too.
    return !text.empty() && text.find_first_of("#().;@") == std::string::npos;
}
