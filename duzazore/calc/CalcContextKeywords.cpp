#include "duzazore/calc/CalcContextKeywords.h"

#include <algorithm>

#include "duzazore/calc/CCalcDocument.h"
#include "duzazore/calc/CCalcState.h"
#include "duzazore/calc/CalcKeywordFrame.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/calc/CalcValue.h"
#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CMessageJournal.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/Formatting.h"
#include "platform/UiService.h"

namespace {

using Arg = CalcKeywordFrame::Arg;

// Passes of one TANTQUE in evaluate mode at most, and of all of them in one
// outermost evaluation (loops nested in loops).
constexpr int kMaxLoopPasses = 2000;
constexpr int kMaxEvaluationPasses = 100000;
// The prefix of a MESSAGE text shown in a box.
constexpr char kBoxPrefix[] = "i:";

int PeekToken(const char* p)
{
    return NextCalcToken(p, -1);
}

// The item reference written as the next argument: true, p after it and its
// field id (0 when no item has it). False, p unchanged, for any other
// argument.
bool ReadReferenceArg(const char*& p, rub::FieldId& fieldId)
{
    const char* q = p;
    SkipCalcBlanks(q);
    if (*q != kCalcRefByte || CalcTokenSize(q) != kCalcRefTokenSize)
        return false;
    const std::string ref(q + 1, size_t(kCalcRefTokenSize - 1));
    const CValueSet* set = CalcState().valueSet;
    const CRubriqueTable* table = set != nullptr ? set->GetTable() : nullptr;
    fieldId = table != nullptr ? table->FieldIdFromRef(ref) : 0;
    p = q + kCalcRefTokenSize;
    return true;
}

// The item of a field of the evaluated table; null when none has it.
const CRubrique* ItemOfField(rub::FieldId fieldId)
{
    const CValueSet* set = CalcState().valueSet;
    const CRubriqueTable* table = set != nullptr ? set->GetTable() : nullptr;
    return table != nullptr && fieldId != 0 ? table->FindByNumber(fieldId) : nullptr;
}

// The first argument of NOMRUBRIQUE, FOCUS and SETDATA must be a reference;
// anything else fails and is read to keep the position right.
rub::FieldId RequireReference(const char*& p, CalcKeywordFrame& frame)
{
    rub::FieldId fieldId = 0;
    if (!ReadReferenceArg(p, fieldId)) {
        frame.Fail(kCalcFailed);
        CalcArgValue ignored;
        frame.Read(Arg::Any, ignored);
    }
    return fieldId;
}

// HOMME and FEMME.
int EvalForSex(const char*& p, int code, int sex, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, code);
    CCalcState& s = CalcState();
    const int saved = s.sexContext;
    s.sexContext = sex;
    CalcArgValue x;
    frame.Read(Arg::Any, x);
    s.sexContext = saved;
    frame.RequireClose();
    return frame.Finish(type, number, text, x);
}

// Inside the first argument of an OP1 a sequence fails; the call is still
// read to its ")" without computing.
bool RefusedInSequence(CalcKeywordFrame& frame)
{
    if (!CalcState().sequenceFlag)
        return false;
    frame.Fail(kCalcFailed);
    CalcArgValue ignored;
    do {
        frame.Read(Arg::Any, ignored);
    } while (frame.SeparatorFollows());
    frame.RequireClose();
    return true;
}

// An argument evaluated for its effects: in evaluate mode its errors do not
// count, except a text grown too long, which would only grow again.
void ReadForEffect(CalcKeywordFrame& frame, CalcArgValue& value)
{
    CCalcState& s = CalcState();
    if (s.mode != kCalcEvaluate) {
        frame.Read(Arg::Any, value);
        return;
    }
    const bool before = s.textTooLong;
    s.textTooLong = false;
    frame.Try(Arg::Any, value);
    if (s.textTooLong)
        frame.Fail(kCalcFailed);
    s.textTooLong = s.textTooLong || before;
}

// Writes a SETDATA value as a user's entry: numbers as text with two
// decimals, dates as their date text (which the entry reads back). The text
// written becomes the value's text.
void WriteData(rub::FieldId fieldId, int period, CalcArgValue& value)
{
    if (value.type != kCalcTypeText) {
        value.text = value.type == kCalcTypeDate && !value.IsEmptyNumber()
                         ? FormatDayNumber(nullptr, value.Integer32())
                         : Fract64ToText(value.number, 0, 2, false, false);
    }
    CValueSet* set = CalcState().valueSet;
    if (fieldId != 0 && set != nullptr)
        set->SetFromText(value.PlainText(), fieldId, period, CDataBlock::kEntered, false);
}

}  // namespace

int EvalSexe(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwSexe);
    frame.RequireClose();
    CCalcState& s = CalcState();
    CalcArgValue result;
    result.type = type >= 0 ? type : int(kCalcTypeCount);
    result.number = Fract64(s.sexContext > 0 ? 1 : 0);
    // Asking for the sex fixes an undetermined context.
    if (s.sexContext > 1)
        s.sexContext = 1;
    return frame.Finish(type, number, text, result);
}

int EvalHomme(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalForSex(p, kKwHomme, 0, type, number, text);
}

int EvalFemme(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalForSex(p, kKwFemme, 1, type, number, text);
}

int EvalPourLangue(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwPourLangue);
    CalcArgValue language;
    frame.Read(Arg::Number, language);
    frame.RequireSeparator();
    const int64_t index = language.Integer();
    const bool valid = !language.IsEmptyNumber() && index >= 0 && index < CLangState::kSlots;
    CalcArgValue x;
    LangPush(valid ? int(index) : -1, true);
    frame.Read(Arg::Any, x);
    LangPop();
    frame.RequireClose();
    return frame.Finish(type, number, text, x);
}

int EvalDonnee(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwDonnee);
    CalcArgValue scope;
    frame.Read(Arg::Number, scope);
    frame.RequireSeparator();
    CCalcState& s = CalcState();
    s.scope = frame.HasError() ? 0 : scope.Integer32();
    CalcArgValue x;
    frame.Read(Arg::Any, x);
    // Back to 0, not to an enclosing DONNEE's scope.
    s.scope = 0;
    frame.RequireClose();
    return frame.Finish(type, number, text, x);
}

int EvalNomRubrique(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwNomRubrique);
    const CCalcState& s = CalcState();
    rub::FieldId fieldId = s.fieldUnderComputation;
    if (NextCalcToken(p, kKwClose) != kKwClose) {
        fieldId = RequireReference(p, frame);
        frame.RequireClose();
    }
    CalcArgValue result = CalcArgValue::Text(std::string());
    const CRubrique* item = ItemOfField(fieldId);
    if (!frame.HasError() && item != nullptr)
        result.text = item->GetName(rub::FieldId(uint32_t(fieldId) | rub::kNameKeepMnemonics));
    return frame.Finish(type, number, text, result);
}

int EvalFocus(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwFocus);
    const rub::FieldId fieldId = RequireReference(p, frame);
    CalcArgValue shown;
    if (frame.SeparatorFollows())
        frame.Read(Arg::Text, shown);
    frame.RequireClose();
    CCalcDocument* doc = CalcState().document;
    if (frame.Evaluating() && doc != nullptr)
        doc->SetFieldToShow(fieldId);
    return frame.Finish(type, number, text, CalcArgValue::Text(shown.PlainText()));
}

int EvalSetData(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwSetData);
    const rub::FieldId fieldId = RequireReference(p, frame);
    if (const CRubrique* target = ItemOfField(fieldId))
        frame.TraceLabel(target->GetName(rub::FieldId(uint32_t(fieldId) | rub::kNameWithPrefix)));
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeList);
    if (frame.RequireSeparator()) {
        frame.Read(Arg::Any, result);
        int64_t period = -1;  // the global value
        if (frame.SeparatorFollows()) {
            const int next = PeekToken(p);
            if (next != kKwSeparator && next != kKwClose) {
                CalcArgValue n;
                frame.Read(Arg::Number, n);
                period = n.Integer() - 1;
            }
        }
        if (!frame.HasError() && (period < -1 || period >= CValueSet::kPeriods))
            frame.Fail(kCalcFailed);
        if (frame.Evaluating())
            WriteData(fieldId, int(period), result);
        if (frame.SeparatorFollows())
            frame.Read(Arg::Any, result);
    }
    frame.RequireClose();
    return frame.Finish(type, number, text, result);
}

int EvalMessage(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwMessage);
    CalcArgValue value;
    CalcArgValue message;
    frame.Read(Arg::Any, value);
    frame.RequireSeparator();
    frame.Read(Arg::Text, message);
    frame.RequireClose();
    if (frame.Evaluating()) {
        const std::string shown = message.PlainText();
        if (shown.rfind(kBoxPrefix, 0) == 0)
            platform::MessageBox(shown.substr(sizeof(kBoxPrefix) - 1), platform::Buttons::Ok,
                                 platform::Icon::Information);
        else
            AddJournalLine(shown);
    }
    return frame.Finish(type, number, text, value);
}

int EvalOp1(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwOp1);
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeList);
    if (RefusedInSequence(frame))
        return frame.Finish(type, number, text, result);
    CCalcState& s = CalcState();
    s.sequenceFlag = true;
    frame.Read(Arg::Any, result);
    s.sequenceFlag = false;
    if (frame.RequireSeparator()) {
        // The further arguments may read any item, the one under computation
        // included.
        const rub::FieldId saved = s.fieldUnderComputation;
        s.fieldUnderComputation = 0;
        do {
            CalcArgValue effect;
            ReadForEffect(frame, effect);
        } while (frame.SeparatorFollows());
        s.fieldUnderComputation = saved;
    }
    frame.RequireClose();
    return frame.Finish(type, number, text, result);
}

int EvalOp(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwOp);
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeList);
    if (RefusedInSequence(frame))
        return frame.Finish(type, number, text, result);
    do {
        ReadForEffect(frame, result);
    } while (frame.SeparatorFollows());
    frame.RequireClose();
    return frame.Finish(type, number, text, result);
}

int EvalTantQue(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwTantQue);
    CalcArgValue result;
    result.type = kCalcTypeList;
    result.number = CalcEmptyNumber();
    if (RefusedInSequence(frame))
        return frame.Finish(type, number, text, result);
    CCalcState& s = CalcState();
    const int callerMode = s.mode;
    const char* const start = p;
    const int passes = callerMode == kCalcEvaluate ? kMaxLoopPasses : 1;
    for (int pass = 0; pass < passes; ++pass) {
        p = start;
        CalcArgValue condition;
        frame.Read(Arg::Number, condition);
        if (frame.RequireSeparator()) {
            // The condition alone decides whether the body computes; a check
            // or skip reading never computes it.
            const int mode = condition.Integer() < 1 ? int(kCalcCheck) : int(kCalcEvaluate);
            s.mode = std::max(mode, callerMode);
        }
        do {
            ReadForEffect(frame, result);
        } while (frame.SeparatorFollows());
        if (s.mode != kCalcEvaluate || ++s.loopPasses >= kMaxEvaluationPasses)
            break;
    }
    frame.RequireClose();
    return frame.Finish(type, number, text, result);
}

int EvalRubriqueSupprimee(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwRubriqueSupprimee);
    if (NextCalcToken(p, kKwClose) != kKwClose) {
        CalcArgValue ignored;
        do {
            frame.ReadChecked(Arg::Any, ignored);
        } while (frame.SeparatorFollows());
        frame.RequireClose();
    }
    if (!frame.HasError())
        frame.Fail(kCalcFailed);
    CalcArgValue result = CalcArgValue::Number(kCalcTypeCount, Fract64(0));
    result.text.clear();
    return frame.Finish(type, number, text, result);
}
