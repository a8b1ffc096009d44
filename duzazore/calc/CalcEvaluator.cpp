/*
 * Evaluates a tokenised calculation by recursive descent. EvalComparison, EvalAdditive and
 * EvalMultiplicative run the shared EvalLevel from the loosest to the tightest operators, and
 * EvalPrimary reads one operand: a literal, an item reference, a function call or a parenthesis
 * that starts again at EvalComparison. The functions advance the same cursor p, leave the value in
 * type, number and text, and return a result code. What a reference reads depends on the state
 * behind CalcState(): value set, period, scope, sex context and the field under computation, which
 * serves to detect circular use.
 */
#include "duzazore/calc/CalcEvaluator.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "duzazore/calc/CCalcDocument.h"
#include "duzazore/calc/CCalcState.h"
#include "duzazore/calc/CCalcTrace.h"
#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/CalcFunctions.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/calc/CalcValue.h"
#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CDateAspect.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CMessageJournal.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueFormat.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/core/Formatting.h"

namespace {

// Longest number literal read; a longer run of digits and points is refused.
constexpr size_t kMaxNumberLiteral = 59;
// The number of a field's "Obligatoire selon calcul" text.
constexpr uint32_t kObligatoireSubField = uint32_t(rub::kObligatoire) << 16;
// Bits of a field id in a dependency list that name the field itself.
constexpr int32_t kDependencyFieldMask = 0xFFFFF;

// Indexed by language number 0 to 7; the letter is what a {X:...} block of a string literal is
// matched against.
const char kLanguageLetters[] = "FDEI5678";

// The code of the keyword token at p without consuming it (blanks and
// comments skipped on a copy).
int PeekToken(const char* p)
{
    return NextCalcToken(p, -1);
}

// A "%" token immediately at p (no blank before it).
bool PercentFollows(const char* p)
{
    // The second byte is read only when the first is the keyword byte, so the test does not look
    // past the end of the string.
    return p[0] == kCalcKeywordByte && static_cast<unsigned char>(p[1]) == kKwPercent;
}

// The factor a "%" applies to its operand, built once on first use.
const Fract64& OneHundredth()
{
    static const Fract64 value(1, 2);
    return value;
}

// Keeps the first failure of a level: operand results 0 and 1 accumulate,
// an operation's message code stays.
void Accumulate(int& result, int code)
{
    if (code != kCalcOk && result == kCalcOk)
        result = code;
}

// The document's own language comes first, then the program's current one when there is no
// document or its index is negative. An index still outside 0 to 7 falls back to the first letter,
// which keeps the table access in bounds.
char DocumentLanguageLetter()
{
    const CCalcState& s = CalcState();
    int index = s.document != nullptr ? s.document->GetLanguageIndex() : -1;
    if (index < 0)
        index = LangGetCurrent();
    if (index < 0 || index > 7)
        index = 0;
    return kLanguageLetters[index];
}

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A string literal at p (on its opening quote). Doubled quotes, backslash
// escapes and language blocks {X:...} whose characters count only for the
// document's language.
int ReadStringLiteral(const char*& p, std::string& text)
{
    // For a document in language F, "a{F:b}{D:c}" gives "ab"; in language D it gives "ac".
    // Characters of a block in another language are still scanned, so that its closing brace is
    // found, but append drops them.
    const char language = DocumentLanguageLetter();
    text.clear();
    ++p;
    bool inBlock = false;
    char blockLetter = 0;
    int braces = 0;
    auto append = [&](char c) {
        // The block letter is raised to upper case, so {f:...} and {F:...} are the same block.
        if (!inBlock || AsciiUpper(blockLetter) == language)
            text += c;
    };
    for (;;) {
        const char c = *p;
        if (c == '\0')
            return kCalcFailed;  // unterminated
        if (c == '"') {
            // Tested before the closing case: two quotes stand for one quote character and the
            // literal goes on.
            if (p[1] == '"') {
                append('"');
                p += 2;
                continue;
            }
            ++p;
            return kCalcOk;
        }
        if (c == '\\') {
            const char n = p[1];
            const char escaped = n == 'n' ? '\n' : n == 'r' ? '\r' : n == 't' ? '\t' : n == '\\' ? '\\' : 0;
            if (escaped != 0) {
                append(escaped);
                p += 2;
                continue;
            }
            // A backslash before any other character is kept and only it is consumed. The next
            // character is then handled by itself, so a quote after such a backslash still ends
            // the literal or starts a doubled quote.
            append('\\');
            ++p;
            continue;
        }
        if (c == '{' && IsAsciiLetter(p[1]) && p[2] == ':') {
            inBlock = true;  // a block already open is replaced
            blockLetter = p[1];
            braces = 1;
            p += 3;
            continue;
        }
        // Counts braces inside a block so that only the matching "}" closes it. In {D:x{y}z} the
        // count goes 1, 2, 1, 0; the inner pair falls through to append as ordinary text, and the
        // last brace is swallowed. Outside a block a brace is plain text.
        if (inBlock && c == '{') {
            ++braces;
        } else if (inBlock && c == '}' && --braces == 0) {
            inBlock = false;
            ++p;
            continue;
        }
        append(c);
        ++p;
    }
}

// A number literal: the run of digits and points at p.
int ReadNumberLiteral(const char*& p, int& type, Fract64& number)
{
    type = kCalcTypeCount;
    const char* start = p;
    while ((*p >= '0' && *p <= '9') || *p == '.')
        ++p;
    const size_t length = size_t(p - start);
    // EvalPrimary sends here whatever it does not recognise as another kind of operand, so an
    // empty run means that an operand is missing.
    if (length == 0)
        return kCalcMsgMissingArg | kCalcNameKeyword;
    if (length > kMaxNumberLiteral)
        return kCalcFailed;
    // Calculations are written with "." as the decimal separator, whatever format is used to
    // display values. The format is built once and shared by later calls.
    static const CValueFormat format = [] {
        CValueFormat f;
        InitValueFormat(f);
        f.decimalSeparator = '.';
        f.thousandsSeparator = '\'';
        f.positivePrefix = '+';
        f.negativePrefix = '-';
        return f;
    }();
    const std::string literal(start, length);
    const int code = ParseFract64(&format, literal.c_str(), number);
    // A run without any digit, such as a lone ".", has its own code; every other incomplete parse
    // is a plain failure.
    if (code == kParseNoDigits)
        return kCalcNoDigits;
    if (code != kParseComplete)
        return kCalcFailed;
    type = kCalcTypeNumber;
    return kCalcOk;
}

using OperandFn = int (*)(const char*&, int, int&, Fract64&, std::string&, int);

// Ordered from loosest to tightest binding; the operands of one level are evaluated by the next,
// and those of Multiplicative by EvalPrimary.
enum class Level { Comparison, Additive, Multiplicative };

bool IsLevelOperator(Level level, int code)
{
    switch (level) {
    case Level::Comparison:
        // Relies on the comparison keywords having consecutive codes from kKwEqual to kKwGreater,
        // as IsComparison does.
        return code >= kKwEqual && code <= kKwGreater;
    case Level::Additive:
        return code == kKwPlus || code == kKwMinus;
    case Level::Multiplicative:
        return code == kKwTimes || code == kKwDivide;
    }
    return false;
}

// The operators of one level after its first operand, and their operands
// (apart, so that their frame is not set up for every operand).
[[gnu::noinline]] int EvalLevelOperators(Level level, OperandFn next, const char*& p, int keyword, int& type,
                                         Fract64& number, std::string& text, int result)
{
    // Each pass folds one operator into the left value, which makes the level left-associative: 10
    // - 4 - 3 becomes 6, then 3.
    for (;;) {
        const int op = PeekToken(p);
        if (!IsLevelOperator(level, op))
            return result;
        NextCalcToken(p, op);
        int rightType = kCalcTypeNone;
        Fract64 rightNumber;
        std::string rightText;
        // The type reached so far on the left is handed down, so that an item reference on the
        // right can adapt its own type to it.
        const int operand = next(p, keyword, rightType, rightNumber, rightText, type);
        // A stopping code ends the expression at once; other operand codes are noted and the scan
        // goes on.
        if (CalcStops(operand))
            return operand;
        Accumulate(result, operand);
        // 200 + 10% scales 10 by 200 to 2000, then by 0.01 to 20, giving 220, while 200 * 10% only
        // turns 10 into 0.1 and gives 20. In 200 + 5 * 10% the "%" is taken by the multiplicative
        // level, so the sum is 200.5. Texts and comparison operands leave the "%" unread.
        if (level != Level::Comparison && PercentFollows(p) && rightType != kCalcTypeText) {
            p += kCalcKeywordTokenSize;
            if (level == Level::Additive) {
                // a + b% = a + a * b / 100
                const int scaled =
                    ApplyBinaryOp(rightType, rightNumber, rightText, kKwTimes, type, number, text);
                if (CalcStops(scaled))
                    return scaled;
                Accumulate(result, scaled);
            }
            // An empty operand is left empty instead of being multiplied, so ApplyBinaryOp still
            // sees it as empty.
            if (!IsCalcEmpty(rightNumber))
                rightNumber = rightNumber * OneHundredth();
        }
        // The operands must enter the trace before ApplyBinaryOp overwrites the left one with the
        // result. The line is created only when tracing is on, which spares ordinary evaluations
        // its cost.
        std::optional<CCalcTrace> line;
        if (CalcTraceState().IsOn() && CalcState().mode == kCalcEvaluate) {
            line.emplace();
            line->AddValue(type, number, text);
            line->AddOperator(op, rightType, rightNumber, rightText);
        }
        const int applied = ApplyBinaryOp(type, number, text, op, rightType, rightNumber, rightText);
        if (line)
            line->End(applied, type, number, text);
        // A failed operation does not leave the loop: the remaining operators are still read, so
        // the cursor ends behind the expression. A later failure replaces this code, whereas
        // Accumulate does not.
        if (applied != kCalcOk)
            result = applied;
    }
}

// One left-associative operator level. Most operands have no operator of
// their level after them: that case stays in this small frame.
int EvalLevel(Level level, OperandFn next, const char*& p, int keyword, int& type, Fract64& number,
              std::string& text, int leftType)
{
    // The operator is only peeked at, so one of a looser level stays in place for the caller
    // further up.
    const int result = next(p, keyword, type, number, text, leftType);
    if (CalcStops(result) || !IsLevelOperator(level, PeekToken(p)))
        return result;
    return EvalLevelOperators(level, next, p, keyword, type, number, text, result);
}

bool IsComparison(int op)
{
    return op >= kKwEqual && op <= kKwGreater;
}

// Turns a three-way order (negative, 0, positive) into the truth of the operator; numbers and
// texts share it through CompareNumbers and CompareBytes.
bool Compare(int op, int order)
{
    switch (op) {
    case kKwEqual:
        return order == 0;
    case kKwNotEqual:
        return order != 0;
    case kKwLessEqual:
        return order <= 0;
    case kKwLess:
        return order < 0;
    case kKwGreaterEqual:
        return order >= 0;
    case kKwGreater:
        return order > 0;
    }
    return false;
}

int CompareNumbers(const Fract64& a, const Fract64& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Answers the special fields of the table below from the evaluation and the
// document; false for the others, which are read like any field.
bool ReadDocumentSpecial(int special, int employee, int period, int& type, Fract64& number, std::string& text)
{
    const CCalcState& s = CalcState();
    const CCalcDocument* doc = s.document;
    // The employee under evaluation, when the caller left it to be found: a
    // walk over the document's list, made only for the fields that need it.
    auto employeeIndex = [&] {
        return employee >= 0 || doc == nullptr ? employee : doc->GetEmployeeIndex(s.valueSet);
    };
    // Set even when the function then returns false; GetReferenceValue replaces it with the item's
    // own type in that case.
    type = kCalcTypeCount;
    // These fields can be answered without a document, so they come before the null test.
    switch (special) {
    case rub::kSpecialCurrentPeriod:
        // Periods count from 0 inside the program and from 1 in a calculation: period 0 reads as
        // 1. The selected and the cumulated period are shifted in the same way.
        number = Fract64(period + 1);
        return true;
    case rub::kSpecialCurrentEmployee:
        number = Fract64(employeeIndex());
        return true;
    case rub::kSpecialToday: {
        int32_t today = 0;
        GetTodayDayNumber(today);
        number = Fract64(today);
        type = kCalcTypeDate;
        return true;
    }
    case rub::kSpecialSoftwareLanguage:
        number = Fract64(LangGetCurrent());
        return true;
    default:
        break;
    }
    if (doc == nullptr)
        return false;
    switch (special) {
    case rub::kSpecialSelectedPeriod:
        number = Fract64(doc->GetCurrentPeriod() + 1);
        return true;
    case rub::kSpecialSelectedEmployee:
        number = Fract64(doc->GetCurrentEmployee());
        return true;
    case rub::kSpecialPage:
        number = Fract64(doc->GetPrintPage());
        return true;
    case rub::kSpecialPageCount:
        number = Fract64(doc->GetPrintPageCount());
        return true;
    case rub::kSpecialYear:
        number = Fract64(doc->GetYear());
        return true;
    case rub::kSpecialPrintedGroup:
        type = kCalcTypeText;
        text = doc->GetPrintedGroupName();
        return true;
    case rub::kSpecialAlwaysSave:
        number = Fract64(doc->GetAlwaysSave() ? 1 : 0);
        return true;
    case rub::kSpecialPeriodCount:
        number = Fract64(doc->GetPeriodCount());
        return true;
    case rub::kSpecialPrintFirstDay:
    case rub::kSpecialPrintLastDay: {
        const CDateAspect* aspect = s.dateAspect;
        // Range 1 stands for a quarterly aspect, 2 for a yearly one and 0 for neither or no
        // aspect; quarterly wins when both flags are set.
        const int range = aspect != nullptr && aspect->quarterly != 0 ? 1
                          : aspect != nullptr && aspect->yearly != 0  ? 2
                                                                      : 0;
        int32_t first = 0;
        int32_t last = 0;
        doc->GetPrintRange(range, first, last);
        number = Fract64(special == rub::kSpecialPrintFirstDay ? first : last);
        type = kCalcTypeDate;
        return true;
    }
    case rub::kSpecialEmployeePage:
        number = Fract64(doc->GetEmployeePage(employeeIndex()));
        return true;
    case rub::kSpecialCumulatedPeriod:
        number = Fract64(doc->GetPeriodCumulation(period) + 1);
        return true;
    default:
        return false;
    }
}

// True when the allowance passes the active submission filter.
bool PassesSubmissionFilter(const CRubrique& item)
{
    const CCalcState& s = CalcState();
    // Both modes need a yes for the inclusions and a no for the exclusions. They differ in the
    // second argument of IsDeterminantFor: kFilterAll passes true for the inclusions and false for
    // the exclusions, kFilterAny the reverse.
    if (s.filterMode == kFilterAll) {
        return item.IsDeterminantFor(s.filterInclusions, true, true) &&
               !item.IsDeterminantFor(s.filterExclusions, false, false);
    }
    if (s.filterMode == kFilterAny) {
        return item.IsDeterminantFor(s.filterInclusions, false, true) &&
               !item.IsDeterminantFor(s.filterExclusions, true, false);
    }
    // With no active filter mode every allowance passes.
    return true;
}

// True when reading the field would use, directly or through its own
// calculation, the field under computation.
bool IsCircular(CRubrique& item, CRubriqueTable* table, rub::FieldId fieldId)
{
    const rub::FieldId current = CalcState().fieldUnderComputation;
    if (fieldId == current)
        return true;
    // No field is under computation, so there is nothing a dependency could lead back to.
    if (current <= 0)
        return false;
    CCalcul* calcul = nullptr;
    if (!item.GetCalcul(fieldId, calcul) || calcul == nullptr)
        return false;
    const int32_t* dependencies = calcul->GetDependencies(table, fieldId);
    if (dependencies == nullptr)
        return false;
    // The list ends with -1. The mask removes the bits above the field id before the comparison.
    for (const int32_t* d = dependencies; *d != -1; ++d) {
        if ((*d & kDependencyFieldMask) == current)
            return true;
    }
    return false;
}

// The earlier value of a field for PRECEDENT and TOTPRECEDENT: searched
// backwards from the period before the evaluated one through the periods with
// a salary, then through the set's earlier copies from their last period.
Fract64 CarryBack(const CValueSet* set, rub::FieldId fieldId, int period, int carryMode)
{
    // From period 2 the search visits periods 1 and 0, then the backup set from its last period
    // down. From period 0 the inner loop has nothing to visit and the search starts in the backup.
    Fract64 number = CalcEmptyNumber();
    int p = period - 1;
    for (const CValueSet* vs = set; vs != nullptr; vs = vs->GetBackup(), p = CValueSet::kPeriods - 1) {
        for (; p >= 0; --p) {
            if (!vs->HasSalary(p))
                continue;
            vs->GetValue(number, fieldId, p, CDataBlock::kCarryForward);
            // kCarryBackPrevious settles for the nearest period with a salary, even if its value
            // is empty; the other mode goes on until it finds a value. When the sets run out, the
            // result is empty.
            if (carryMode == kCarryBackPrevious || !IsCalcEmpty(number))
                return number;
        }
    }
    return number;
}

// The trace line of an item reference: the field's name with its kind
// prefix, the period read and the value.
int TraceReference(const CRubrique& item, rub::FieldId fieldId, int period, int type, const Fract64& number,
                   const std::string& text)
{
    // Returns kCalcOk on every path, so GetReferenceValue can end its successful reads with this
    // call. Without a document, or for a negative period, the line carries no period name.
    const CCalcState& s = CalcState();
    if (!CalcTraceState().IsOn() || s.mode != kCalcEvaluate)
        return kCalcOk;
    const std::string periodName =
        period >= 0 && s.document != nullptr ? s.document->GetPeriodName(period) : std::string();
    CCalcTrace line;
    line.AddReference(item.GetName(rub::FieldId(uint32_t(fieldId) | rub::kNameWithPrefix)), periodName, type,
                      number, text);
    return kCalcOk;
}

}  // namespace

int EvalComparison(const char*& p, int keyword, int& type, Fract64& number, std::string& text)
{
    // Every parenthesis and argument comes back here: the bound on it keeps
    // a deeply nested calculation from running out of stack.
    CCalcState& s = CalcState();
    // Refused nesting is reported with the circular message, so the field under computation is
    // recorded as the circular one.
    if (s.nesting >= kCalcMaxNesting) {
        s.circularField = s.fieldUnderComputation;
        return kCalcMsgCircular;
    }
    // The counter has to be lowered again after EvalLevel whatever its result; a return placed
    // between the two would use up nesting depth for later calculations.
    ++s.nesting;
    const int result =
        EvalLevel(Level::Comparison, EvalAdditive, p, keyword, type, number, text, kCalcTypeNone);
    --s.nesting;
    return result;
}

// Passes leftType on to its first operand, so that in 3 + X the reference X learns that a number
// stands on its left.
int EvalAdditive(const char*& p, int keyword, int& type, Fract64& number, std::string& text, int leftType)
{
    return EvalLevel(Level::Additive, EvalMultiplicative, p, keyword, type, number, text, leftType);
}

int EvalMultiplicative(const char*& p, int keyword, int& type, Fract64& number, std::string& text,
                       int leftType)
{
    return EvalLevel(Level::Multiplicative, EvalPrimary, p, keyword, type, number, text, leftType);
}

// Reads the optional signs, then picks the kind of operand from its first byte. The leading byte
// is checked together with CalcTokenSize, so a token cut off by the end of the string is not read
// as a whole one.
int EvalPrimary(const char*& p, int keyword, int& type, Fract64& number, std::string& text, int leftType)
{
    // At most one of each sign, in this order: "+" token, "-" token, plain
    // '+', plain '-'. A second minus is no operand.
    bool negate = false;
    NextCalcToken(p, kKwPlus);
    if (NextCalcToken(p, kKwMinus) == kKwMinus)
        negate = true;
    SkipCalcBlanks(p);
    if (*p == '+')
        ++p;
    SkipCalcBlanks(p);
    if (*p == '-') {
        negate = true;
        ++p;
        SkipCalcBlanks(p);
    }

    int result = kCalcOk;
    const int size = CalcTokenSize(p);
    // Codes from kCalcFirstFunctionCode up are function calls, and EvalFunctionCall receives the
    // cursor still on the keyword. Of the lower codes only "(" can start an operand.
    if (*p == kCalcKeywordByte && size == kCalcKeywordTokenSize &&
        static_cast<unsigned char>(p[1]) >= kCalcFirstFunctionCode) {
        result = EvalFunctionCall(p, keyword, type, number, text);
    } else if (*p == kCalcKeywordByte && size == kCalcKeywordTokenSize &&
               static_cast<unsigned char>(p[1]) == kKwOpen) {
        p += kCalcKeywordTokenSize;
        result = EvalComparison(p, keyword, type, number, text);
        if (CalcStops(result))
            return result;
        // The inner expression stops at the first token it cannot use, which has to be the closing
        // parenthesis.
        if (NextCalcToken(p, kKwClose) != kKwClose)
            result = kCalcFailed;
    } else if (*p == kCalcRefByte) {
        if (size < 0) {  // cut short by the end of the string
            // The cursor goes to the terminator, so that nothing resumes reading in the middle of
            // a broken token.
            while (*p != '\0')
                ++p;
            return kCalcFailed;
        }
        ++p;
        result = EvalReference(p, keyword, type, number, text, leftType);
    } else if (*p == kCalcOldRefByte) {
        if (size < 0) {
            while (*p != '\0')
                ++p;
            return kCalcFailed;
        }
        // The older reference form is skipped as a whole and reads as the count 0.
        p += kCalcOldRefTokenSize;
        type = kCalcTypeCount;
        number = Fract64(0);
        text.clear();
    } else if (*p == '"') {
        type = kCalcTypeText;
        result = ReadStringLiteral(p, text);
    } else {
        text.clear();
        result = ReadNumberLiteral(p, type, number);
    }
    // An empty number stays empty instead of being negated.
    if (negate && !IsCalcEmpty(number))
        number = -number;
    return result;
}

// Combines the two operands into the left one, which is both input and result. The types decide
// first whether the operation is on texts or numbers, then empty values are settled, and then the
// result type is chosen and the operation carried out.
int ApplyBinaryOp(int& leftType, Fract64& leftNumber, std::string& leftText, int op, int rightType,
                  const Fract64& rightNumber, const std::string& rightText)
{
    bool leftIsText = leftType == kCalcTypeText;
    bool rightIsText = rightType == kCalcTypeText;
    // A list has both a text and a number and follows the other operand; two lists are treated as
    // numbers.
    if (leftType == kCalcTypeList)
        leftIsText = rightIsText;
    if (rightType == kCalcTypeList)
        rightIsText = leftIsText;
    if (leftIsText != rightIsText)
        return leftIsText ? kCalcMsgNotText : kCalcMsgNotNumeric;

    if (leftIsText) {
        leftType = kCalcTypeText;
        // The empty marker counts as a text of length 0, so it neither shows up in a joined text
        // nor differs from "" in a comparison.
        const std::string left = IsCalcEmptyMarker(leftText) ? std::string() : leftText;
        const std::string right = IsCalcEmptyMarker(rightText) ? std::string() : rightText;
        if (op == kKwPlus) {
            if (left.size() + right.size() > kCalcMaxTextLength) {
                CalcState().textTooLong = true;  // a text doubled in a loop must not exhaust memory
                return kCalcFailed;
            }
            leftText = left + right;
            return kCalcOk;
        }
        // Texts know only "+" and the comparisons; a comparison yields the count 1 or 0.
        if (IsComparison(op)) {
            leftNumber = Fract64(Compare(op, CompareBytes(left, right)) ? 1 : 0);
            leftType = kCalcTypeCount;
            return kCalcOk;
        }
        return kCalcFailed;
    }

    Fract64 right = rightNumber;
    // For "+" and "-" one empty operand counts as 0: 5 + empty is 5 and empty - 5 is -5. The
    // "else" keeps the right side empty when both are, so the sum of two empty values is empty
    // below. Comparisons replace both sides, which makes empty equal to 0.
    if (op == kKwPlus || op == kKwMinus) {
        if (IsCalcEmpty(leftNumber))
            leftNumber = Fract64(0);
        else if (IsCalcEmpty(right))
            right = Fract64(0);
    } else if (IsComparison(op)) {
        if (IsCalcEmpty(leftNumber))
            leftNumber = Fract64(0);
        if (IsCalcEmpty(right))
            right = Fract64(0);
    }
    // Reached with an empty value for two empty terms of a sum or difference, and for a product or
    // quotient with an empty side.
    if (IsCalcEmpty(leftNumber) || IsCalcEmpty(right)) {
        leftNumber = CalcEmptyNumber();
        leftText.assign(1, kCalcEmptyMarker);
        return kCalcOk;
    }

    // Must be worked out before leftType is changed below.
    const bool bothDates = leftType == kCalcTypeDate && rightType == kCalcTypeDate;
    const bool bothTimes = leftType == kCalcTypeTime && rightType == kCalcTypeTime;
    // A time or date on the right gives the result its type, otherwise one on the left keeps its
    // own: date + 1 and 1 + date are both dates. Other pairs give a plain number.
    if (rightType == kCalcTypeTime)
        leftType = kCalcTypeTime;
    else if (rightType == kCalcTypeDate)
        leftType = kCalcTypeDate;
    else if (leftType != kCalcTypeDate && leftType != kCalcTypeTime)
        leftType = kCalcTypeNumber;

    switch (op) {
    case kKwPlus:
        leftNumber = leftNumber + right;
        return kCalcOk;
    case kKwMinus:
        // The difference of two dates is a number of days, that of two times a number of seconds,
        // so neither keeps its date or time type.
        if (bothDates || bothTimes)
            leftType = kCalcTypeCount;
        leftNumber = leftNumber - right;
        return kCalcOk;
    case kKwTimes:
        leftNumber = leftNumber * right;
        return kCalcOk;
    case kKwDivide:
        // Outside evaluate mode the left value is returned undivided, so a zero divisor does not
        // make the calculation fail there.
        if (CalcState().mode != kCalcEvaluate)
            return kCalcOk;
        if (right == Fract64(0))
            return kCalcFailed;
        leftNumber = leftNumber / right;
        return kCalcOk;
    default:
        break;
    }
    if (IsComparison(op)) {
        if (bothDates || bothTimes)
            leftType = kCalcTypeCount;
        leftNumber = Fract64(Compare(op, CompareNumbers(leftNumber, right)) ? 1 : 0);
        return kCalcOk;
    }
    return kCalcFailed;
}

int EvalReference(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text,
                  int leftType)
{
    // The marker byte is already consumed, so one byte less than the token size must remain. On an
    // early terminator the cursor stops on it.
    for (int i = 0; i < kCalcRefTokenSize - 1; ++i) {
        if (p[i] == '\0') {
            p += i;
            return kCalcFailed;
        }
    }
    const std::string_view ref(p, size_t(kCalcRefTokenSize - 1));
    p += kCalcRefTokenSize - 1;
    const CCalcState& s = CalcState();
    const CRubriqueTable* table = s.valueSet != nullptr ? s.valueSet->GetTable() : nullptr;
    // Without a value set or table the id is 0, which GetReferenceValue reads as a missing item
    // with the value 0.
    const rub::FieldId fieldId = table != nullptr ? table->FieldIdFromRef(ref) : 0;
    return GetReferenceValue(fieldId, s.employee, s.period, type, number, text, leftType);
}

// Reads one field for the evaluation. The order of the steps matters: the circular test comes
// before any read, the filter and the special fields come before the value set, and carry-back
// comes before the scope.
int GetReferenceValue(rub::FieldId fieldId, int employee, int period, int& type, Fract64& number,
                      std::string& text, int leftType)
{
    CCalcState& s = CalcState();
    text.clear();
    CValueSet* set = s.valueSet;
    CRubriqueTable* table = set != nullptr ? set->GetTable() : nullptr;
    CRubrique* item = table != nullptr && fieldId != 0 ? table->FindByNumber(fieldId) : nullptr;
    if (item == nullptr) {  // an item that no longer exists reads as 0
        type = kCalcTypeCount;
        number = Fract64(0);
        return kCalcOk;
    }

    if (IsCircular(*item, table, fieldId)) {
        // Recorded so that the field behind the circular message can be identified afterwards.
        s.circularField = fieldId;
        return kCalcMsgCircular;
    }

    if (CMessageJournal::Instance().IsActive())
        AddRubriqueMessageToJournal(set, fieldId, period);

    // An allowance the filter rejects has the value 0, not empty. If it passes, the type and
    // number set here are replaced further down.
    if (item->GetGenre() == rub::kIndemnite && rub::SubFieldOf(fieldId) == rub::kValeur) {
        type = kCalcTypeCount;
        number = Fract64(0);
        if (!PassesSubmissionFilter(*item))
            return kCalcOk;
    }

    const int special = item->GetSpecialNumber();
    // Reading the sex item settles an undetermined context as 1. The change stays in the state, so
    // later references use it too.
    if (special == rub::kSpecialSex && s.sexContext > 1)
        s.sexContext = 1;
    if (special != 0 && ReadDocumentSpecial(special, employee, period, type, number, text))
        return TraceReference(*item, fieldId, period, type, number, text);

    type = item->GetValueType(fieldId);
    // A text item on the right of a numeric operand is read as a number.
    if (leftType > 0 && leftType != kCalcTypeList && type == kCalcTypeText)
        type = kCalcTypeNumber;
    // A separate id is used for reading, so that the trace still names the field as it was
    // referenced. A context of 1 or above selects the second-sex value of items that keep two.
    rub::FieldId readId = fieldId;
    if ((item->GetModes() & rub::kModeFemmeHomme) != 0 && s.sexContext > 0)
        readId = rub::FieldId(uint32_t(readId) | rub::kSecondSex);

    // Carry-back applies only while evaluating. It returns before the scope is looked at and
    // delivers a number; the text stays as cleared at the start.
    if (s.carryBack != kCarryBackNone && s.mode == kCalcEvaluate) {
        number = CarryBack(set, readId, period, s.carryBack);
        return TraceReference(*item, fieldId, period, type, number, text);
    }

    int readMode = CDataBlock::kCarryForward;
    if (s.ScopeRead() == CalcScopeRead::ComputedOnly)
        readMode = CDataBlock::kComputedOnly;
    else if (s.ScopeRead() == CalcScopeRead::EnteredOnly)
        readMode = CDataBlock::kEnteredOnly;
    const CValueSet* from = set;
    if (s.ScopeOwner() == CalcScopeOwner::Group) {
        // A set without a group set but with a company set is read itself, as "from" is left
        // unchanged.
        if (set->GetGroupSet() != nullptr) {
            from = set->GetGroupSet();
        } else if (set->GetCompanySet() == nullptr) {
            // The company has no group: nothing to read, the value is empty.
            number = CalcEmptyNumber();
            if (type != kCalcTypeText && type != kCalcTypeList)
                text.assign(1, kCalcEmptyMarker);
            return TraceReference(*item, fieldId, period, type, number, text);
        }
    } else if (s.ScopeOwner() == CalcScopeOwner::Company && set->GetCompanySet() != nullptr) {
        from = set->GetCompanySet();
    }

    // Numeric types give the number and mark the text as empty. A text gives the text and an empty
    // number, a list gives both, which lets ApplyBinaryOp use it on either side.
    if (type != kCalcTypeText && type != kCalcTypeList) {
        from->GetValue(number, readId, period, readMode);
        text.assign(1, kCalcEmptyMarker);
    } else {
        from->GetText(text, readId, period, readMode);
        if (type == kCalcTypeList)
            from->GetValue(number, readId, period, readMode);
        else
            number = CalcEmptyNumber();
        // A text made of a single blank counts as empty.
        if (type == kCalcTypeText && text == " ")
            text.clear();
    }
    return TraceReference(*item, fieldId, period, type, number, text);
}

void AddRubriqueMessageToJournal(const CValueSet* set, rub::FieldId fieldId, int period)
{
    if (set == nullptr)
        return;
    CMessageJournal& journal = CMessageJournal::Instance();
    // Calculations run from here file nothing themselves.
    const bool active = journal.IsActive();
    // Reading the message text can run calculations, and their references would come back here
    // through GetReferenceValue while the journal is active.
    journal.SetActive(false);
    std::string message;
    // Keeps the item number of the field and replaces its sub-field, so whichever field of the
    // item was referenced, the same message text is read.
    set->GetText(message, rub::FieldId(uint32_t(rub::NumberOf(fieldId)) | kObligatoireSubField), period,
                 CDataBlock::kCarryForward);
    if (!message.empty())
        journal.AddLine(message);
    // Puts back the state found on entry rather than switching the journal on, so a call made
    // while it was inactive leaves it inactive.
    journal.SetActive(active);
}
