/*
 * Computes the text keywords of a compiled calculation: values written as text, texts cut,
 * trimmed, searched or replaced, and texts read back as numbers. An evaluator opens a
 * CalcKeywordFrame on p, reads its arguments in the order they are written, requires the closing
 * parenthesis, works on std::string copies and returns what Finish gives for the result. Optional
 * arguments hold their default before they are read, so an absent one needs no case of its own.
 * Arguments are read even when the frame is not evaluating, and TextResult and PositionResult then
 * replace the outcome by an empty one. The number format, document and value set come from the
 * shared CalcState().
 */
#include "duzazore/calc/CalcTextKeywords.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "duzazore/calc/CCalcDocument.h"
#include "duzazore/calc/CCalcState.h"
#include "duzazore/calc/CalcKeywordFrame.h"
#include "duzazore/calc/CalcKeywords.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/calc/CalcValue.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueFormat.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/Fract64Text.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/core/TextUtil.h"

namespace {

using Arg = CalcKeywordFrame::Arg;

// Month and weekday names: tab-separated lists, one string per language.
constexpr int kMonthNames = 50300;
constexpr int kWeekdayNames = 50310;
// Labels of the salary-certificate points: string 300 + point, 299 (a blank)
// for no point.
constexpr unsigned kCertificateLabels = 300;
constexpr unsigned kNoCertificateLabel = 299;
// Decimals a number has at most.
constexpr int64_t kMaxDecimals = 14;
// Count that MILIEU takes when the call gives none; Left bounds it by what remains of the text.
constexpr int64_t kMiddleDefault = 99999;
// Characters OTE removes when the call names none. The byte 0xA0 is not among them, although the
// token scanners treat it as a blank.
constexpr char kDefaultTrimmed[] = " \t\r\n";
constexpr char kAmountMark[] = "$";

// A count or position: negative values act as very large ones.
uint64_t CountOf(const CalcArgValue& v)
{
    // -1 becomes 2^64 - 1, so callers bound the result by the text's size before using it as an
    // index or a length.
    return uint64_t(v.Integer());
}

// The first n characters (all of them when n is larger).
std::string Left(const std::string& text, uint64_t n)
{
    // The minimum is taken in 64 bits, before the conversion to size_t, so a very large n cannot
    // turn into a small one where size_t is narrower.
    return text.substr(0, size_t(std::min<uint64_t>(n, text.size())));
}

// A text result when the call computes, the empty text otherwise.
CalcArgValue TextResult(const CalcKeywordFrame& frame, const std::string& text)
{
    return CalcArgValue::Text(frame.Evaluating() ? text : std::string());
}

// A position result (-1 for npos) when the call computes, else empty.
CalcArgValue PositionResult(const CalcKeywordFrame& frame, size_t pos)
{
    if (!frame.Evaluating())
        return CalcArgValue::Empty(kCalcTypeCount);
    return CalcArgValue::Number(kCalcTypeCount, Fract64(pos == std::string::npos ? -1 : int64_t(pos)));
}

// A text keyword of a text and a count: GAUCHE and DROITE.
int EvalTextAndCount(const char*& p, int code, bool fromEnd, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, code);
    CalcArgValue x;
    CalcArgValue n;
    frame.Read(Arg::Text, x);
    frame.RequireSeparator();
    frame.Read(Arg::Number, n);
    frame.RequireClose();
    const std::string t = x.PlainText();
    // Bounding the count here keeps t.size() - count from wrapping below zero: DROITE of "abc"
    // with 5 gives count 3, start 0 and the whole text, and so does a count of -1.
    const size_t count = size_t(std::min<uint64_t>(CountOf(n), t.size()));
    return frame.Finish(type, number, text,
                        TextResult(frame, fromEnd ? t.substr(t.size() - count) : Left(t, count)));
}

// The integer text of a count: as AppendInt writes it, a sign and then
// exactly digits digits (leading zeros added, higher digits dropped) when
// digits is above 0.
std::string IntegerText(int64_t value, int64_t digits)
{
    std::string out;
    // AppendInt takes int, so only a value and a digit count that both fit go to it; a negative
    // digit count is passed as 0. Anything larger is written by the code below to the same rules.
    if (value >= INT32_MIN && value <= INT32_MAX && digits <= INT32_MAX) {
        AppendInt(out, int(value), int(std::max<int64_t>(digits, 0)));
        return out;
    }
    // The sign is cut from the written text instead of negating the value, because the smallest
    // int64_t has no positive counterpart.
    std::string magnitude = std::to_string(value);
    if (value < 0)
        magnitude.erase(0, 1);
    if (digits > 0) {
        // 5000000000 gives 005000000000 with 12 digits and 000 with 3. The width sets the size of
        // the string built here, which is why EvalChaine rejects digits above kCalcMaxTextLength
        // before calling.
        const size_t width = size_t(digits);
        magnitude = magnitude.size() >= width ? magnitude.substr(magnitude.size() - width)
                                              : std::string(width - magnitude.size(), '0') + magnitude;
    }
    return (value < 0 ? "-" : "") + magnitude;
}

// A number by a copy of the evaluation's format with the decimals fixed; with
// digits, zeros in front until the integer part has that many characters,
// after a leading sign.
std::string NumberText(const Fract64& value, int64_t decimals, int64_t digits)
{
    // A copy, because the decimals are overwritten below and the format held by CalcState() must
    // keep its own.
    CValueFormat format;
    if (CalcState().format != nullptr)
        format = *CalcState().format;
    else
        InitValueFormat(format);
    // Equal minimum and maximum give a fixed number of decimals. The clamp comes before the
    // narrowing to int16_t: 20 becomes 14 and -3 becomes 0.
    format.minDecimals = format.maxDecimals = int16_t(std::clamp<int64_t>(decimals, 0, kMaxDecimals));
    std::string out = FormatFract64(&format, value);
    if (digits <= 0)
        return out;
    // Without a decimal separator the whole text counts as the integer part.
    const size_t separator = std::min(out.find(format.decimalSeparator), out.size());
    const size_t sign =
        !out.empty() && (out[0] == format.negativePrefix || out[0] == '-' || out[0] == '+') ? 1 : 0;
    // The separator's index counts every character before it, the sign included. With '.' as
    // separator and 4 digits, "5.00" has index 1 and becomes "0005.00", while "-5.00" has index 2
    // and gets two zeros after the sign: "-005.00".
    if (separator < size_t(digits))
        out.insert(sign, size_t(digits) - separator, '0');
    return out;
}

// The certificate-point label of an item, trimmed of blanks and of trailing
// points.
std::string TrimmedLabel(std::string label)
{
    const size_t first = label.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    // A character other than a blank exists at this point, so find_last_not_of finds one too.
    // Blanks go before the points, so "9. " ends as "9"; a label of points alone ends empty.
    label = label.substr(first, label.find_last_not_of(' ') - first + 1);
    while (!label.empty() && label.back() == '.')
        label.pop_back();
    return label;
}

// Passes the label through the same trimming as the key in CONCATENE's pattern, so that
// CertificateEntries can compare the two with a plain ==.
std::string CertificateLabel(const CRubrique& item)
{
    const int32_t point = item.GetCertificatPoint();
    return TrimmedLabel(LangString(point < 0 ? kNoCertificateLabel : kCertificateLabels + unsigned(point)));
}

// The sum of the item's non-empty values over the periods of the year.
Fract64 YearlyTotal(const CValueSet& set, const CRubrique& item)
{
    // Without a host there are no periods, the total stays 0 and CertificateEntries leaves the
    // item out. The host's count is capped at kPeriods, the number of periods a value set is
    // walked for.
    const CValueSetHost* host = set.GetDocument();
    const int periods = host != nullptr ? std::min(host->GetPeriodCount(), CValueSet::kPeriods) : 0;
    Fract64 total(0);
    for (int period = 0; period < periods; ++period) {
        Fract64 v;
        set.GetValue(v, rub::MakeFieldId(item.GetNumero(), rub::kValeur), period, 0);
        // A period without a value reads as NaN and must stay out of the running sum.
        if (!v.IsNaN())
            total += v;
    }
    return total;
}

// The entries of CONCATENE's walk over the items of one certificate point.
std::string CertificateEntries(const std::string& key, const std::string& prefix, const std::string& suffix)
{
    const CValueSet* set = CalcState().valueSet;
    std::string out;
    if (set == nullptr || set->GetTable() == nullptr)
        return out;
    // The amount mark can't be settled while the first entry is written, since it is shown only
    // when a second one follows. The first entry therefore keeps its "$" in out, and its amount
    // waits in firstTotal.
    int entries = 0;
    std::string firstTotal;
    for (const CRubrique* item = set->GetTable()->GetFirst(); item != nullptr; item = item->GetNext()) {
        if (CertificateLabel(*item) != key)
            continue;
        const Fract64 total = YearlyTotal(*set, *item);
        // A zero total is skipped before the entry is counted, so one item with an amount beside
        // several without still makes a single entry.
        if (total == Fract64(0))
            continue;
        const std::string amount = Fract64ToText(total, 1, 2, false, false);
        std::string entry =
            prefix + item->GetName(rub::MakeFieldId(item->GetNumero(), rub::kValeur)) + suffix;
        if (++entries == 1) {
            firstTotal = amount;
        } else {
            // From the second entry on every entry shows its amount.
            if (entries == 2)
                ReplaceAllText(out, kAmountMark, firstTotal.c_str());
            // For items A and B with suffix " $,", out is "A $," when B arrives. It first becomes
            // A with its own total, which works because out holds nothing but that first entry,
            // and then B's mark gets B's total. The replacement covers the whole entry, so a "$"
            // in the prefix or in the item's name is replaced as well.
            ReplaceAllText(entry, kAmountMark, amount.c_str());
        }
        out += entry;
        // Ends the walk after the entry that takes the text past the limit. That entry is kept
        // whole, so the returned text can be longer than kCalcMaxTextLength.
        if (out.size() > kCalcMaxTextLength)
            break;
    }
    // With a single entry the marks are still in place and are dropped here, leaving the name
    // without an amount.
    ReplaceAllText(out, kAmountMark, "");
    return out;
}

// The length the text would reach with every old replaced, counted only as
// far as the longest text allowed.
size_t ReplacedLength(const std::string& text, const std::string& old, const std::string& replacement)
{
    // A replacement no longer than old can't lengthen the text, so its present size serves as the
    // upper bound.
    size_t length = text.size();
    if (replacement.size() <= old.size())
        return length;
    const size_t growth = replacement.size() - old.size();
    // Steps over each match by old's length, so matches don't overlap: "aaa" with "a" replaced by
    // "bbb" counts 3 + 3 * 2 = 9. The caller must pass a non-empty old, or the search would not
    // advance.
    for (size_t at = text.find(old); at != std::string::npos && length <= kCalcMaxTextLength;
         at = text.find(old, at + old.size()))
        length += growth;
    return length;
}

}  // namespace

int EvalChaine(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwChaine);
    CalcArgValue x;
    CalcArgValue decimals = CalcArgValue::Number(kCalcTypeNumber, Fract64(2));
    CalcArgValue digits = CalcArgValue::Number(kCalcTypeNumber, Fract64(0));
    frame.Read(Arg::Any, x);
    if (frame.SeparatorFollows()) {
        frame.Read(Arg::Number, decimals);
        if (frame.SeparatorFollows())
            frame.Read(Arg::Number, digits);
    }
    frame.RequireClose();
    std::string result;
    // Checked before any conversion, because that many zeros would otherwise be written out first.
    if (!frame.HasError() && digits.Integer() > int64_t(kCalcMaxTextLength)) {
        frame.FailTooLong();
    } else if (x.type == kCalcTypeText || x.type == kCalcTypeList || x.IsEmptyNumber()) {
        // Texts, lists and empty numbers take their plain text as it is; decimals and digits have
        // no effect on them.
        result = x.PlainText();
    } else if (!frame.HasError()) {
        // The type decides which options count: a date ignores both, a count or yes/no uses digits
        // only, and numbers, times and percentages use both. A count of 7 with 3 digits gives
        // "007".
        switch (x.type) {
        case kCalcTypeDate:
            result = FormatDayNumber(CalcState().format, x.Integer32());
            break;
        case kCalcTypeCount:
        case kCalcTypeYesNo:
            result = IntegerText(x.Integer(), digits.Integer());
            break;
        case kCalcTypeNumber:
        case kCalcTypeTime:
        case kCalcTypePercent:
            result = NumberText(x.number, decimals.Integer(), digits.Integer());
            break;
        default:
            frame.Fail(kCalcFailed);  // no text form
            break;
        }
    }
    return frame.Finish(type, number, text, CalcArgValue::Text(result));
}

int EvalChaineMois(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwChaineMois);
    CalcArgValue month;
    frame.Read(Arg::Number, month);
    const CCalcDocument* doc = CalcState().document;
    // The default language is the document's, or -1 when the calculation runs without a document.
    // EvalChaineJdls differs here: its default is always 0.
    CalcArgValue language =
        CalcArgValue::Number(kCalcTypeCount, Fract64(doc != nullptr ? doc->GetLanguageIndex() : -1));
    if (frame.SeparatorFollows())
        frame.Read(Arg::Number, language);
    frame.RequireClose();
    std::string name;
    if (frame.Evaluating())
        LoadTabbedName(kMonthNames, month.Integer32(), 1, 12, language.Integer32(), name);
    return frame.Finish(type, number, text, CalcArgValue::Text(name));
}

int EvalChaineJdls(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwChaineJdls);
    CalcArgValue weekday;
    CalcArgValue language = CalcArgValue::Number(kCalcTypeCount, Fract64(0));
    frame.Read(Arg::Number, weekday);
    if (frame.SeparatorFollows())
        frame.Read(Arg::Number, language);
    frame.RequireClose();
    std::string name;
    if (frame.Evaluating())
        LoadTabbedName(kWeekdayNames, weekday.Integer32(), 1, 7, language.Integer32(), name);
    return frame.Finish(type, number, text, CalcArgValue::Text(name));
}

int EvalGauche(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalTextAndCount(p, kKwGauche, false, type, number, text);
}

int EvalDroite(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    return EvalTextAndCount(p, kKwDroite, true, type, number, text);
}

int EvalMilieu(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwMilieu);
    CalcArgValue x;
    CalcArgValue start;
    CalcArgValue count = CalcArgValue::Number(kCalcTypeNumber, Fract64(kMiddleDefault));
    frame.Read(Arg::Text, x);
    frame.RequireSeparator();
    frame.Read(Arg::Number, start);
    if (frame.SeparatorFollows())
        frame.Read(Arg::Number, count);
    frame.RequireClose();
    const std::string t = x.PlainText();
    const uint64_t from = CountOf(start);
    // The comparison comes first because substr throws for a start beyond the end. "abcdef" from 2
    // with count 3 gives "cde"; a start at or past the end, or a negative one, gives the empty
    // text.
    const std::string part = from < t.size() ? Left(t.substr(size_t(from)), CountOf(count)) : std::string();
    return frame.Finish(type, number, text, TextResult(frame, part));
}

int EvalMot(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwMot);
    CalcArgValue x;
    CalcArgValue n;
    CalcArgValue separators;
    frame.Read(Arg::Text, x);
    frame.RequireSeparator();
    frame.Read(Arg::Number, n);
    frame.RequireSeparator();
    frame.Read(Arg::Text, separators);
    frame.RequireClose();
    std::string rest = x.PlainText();
    const std::string seps = separators.PlainText();
    // Each round drops one word and the run of separators after it: for "a,,b;c" with ",;" and n =
    // 2, the rest becomes "b;c" and the result "b". An n of 1 or less drops nothing, so a text
    // that starts with a separator has an empty first word. The test for an empty rest ends the
    // loop early when n is far above the number of words.
    for (int64_t skip = n.Integer() - 1; skip > 0 && !rest.empty(); --skip) {
        // find returns npos when nothing matches; the minimum turns that into erasing all that is
        // left.
        rest.erase(0, std::min(rest.find_first_of(seps), rest.size()));
        rest.erase(0, std::min(rest.find_first_not_of(seps), rest.size()));
    }
    return frame.Finish(type, number, text, TextResult(frame, rest.substr(0, rest.find_first_of(seps))));
}

int EvalLigne(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwLigne);
    CalcArgValue x;
    CalcArgValue n;
    frame.Read(Arg::Text, x);
    frame.RequireSeparator();
    frame.Read(Arg::Number, n);
    frame.RequireClose();
    const std::string t = x.PlainText();
    const int64_t line = n.Integer();
    std::string result;
    size_t start = 0;
    for (int64_t skip = line < 0 ? 0 : line - 1; skip > 0 && start != std::string::npos; --skip) {
        start = t.find('\n', start);
        if (start != std::string::npos)
            ++start;
    }
    // On the last line find gives npos, and npos - start is still at least the remaining length,
    // so substr takes the rest. A carriage return before the line feed stays in the result.
    if (line != 0 && start != std::string::npos)
        result = t.substr(start, t.find('\n', start) - start);
    return frame.Finish(type, number, text, TextResult(frame, result));
}

int EvalOte(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwOte);
    CalcArgValue x;
    CalcArgValue side = CalcArgValue::Number(kCalcTypeNumber, Fract64(2));
    CalcArgValue removed = CalcArgValue::Text(kDefaultTrimmed);
    frame.Read(Arg::Text, x);
    if (frame.SeparatorFollows()) {
        frame.Read(Arg::Number, side);
        if (frame.SeparatorFollows())
            frame.Read(Arg::Text, removed);
    }
    frame.RequireClose();
    const int64_t s = side.Integer();
    if (frame.Evaluating() && (s < 0 || s > 2))
        frame.Fail(kCalcFailed);
    std::string t = x.PlainText();
    const std::string chars = removed.PlainText();
    // The two tests overlap on purpose: side 0 passes only this one, side 1 only the next, and
    // side 2 both. A text made up of removed characters alone ends empty.
    if (s != 1)
        t.erase(0, std::min(t.find_first_not_of(chars), t.size()));
    if (s != 0) {
        const size_t last = t.find_last_not_of(chars);
        t.erase(last == std::string::npos ? 0 : last + 1);
    }
    return frame.Finish(type, number, text, TextResult(frame, t));
}

int EvalRemplace(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwRemplace);
    CalcArgValue x;
    frame.Read(Arg::Text, x);
    std::string t = x.PlainText();
    // Pairs work one after another on the same t, so a later pair sees what an earlier one
    // inserted: "a" with a to b and then b to c ends as "c".
    while (frame.SeparatorFollows()) {
        CalcArgValue from;
        CalcArgValue to;
        const bool fromRead = frame.Read(Arg::Text, from) == kCalcOk;
        frame.RequireSeparator();
        const bool toRead = frame.Read(Arg::Text, to) == kCalcOk;
        const std::string old = from.PlainText();
        // The pair has been read completely by now, so skipping it leaves the frame at the next
        // separator. An empty old must not go further, since ReplacedLength needs a non-empty one
        // to advance.
        if (!frame.Evaluating() || !fromRead || !toRead || old.empty())
            continue;
        const std::string replacement = to.PlainText();
        // The length is worked out beforehand so that a text over the limit is never built. After
        // the failure the loop goes on reading the remaining pairs.
        if (ReplacedLength(t, old, replacement) > kCalcMaxTextLength)
            frame.FailTooLong();
        else
            StringReplaceAll(t, old, replacement);
    }
    frame.RequireClose();
    return frame.Finish(type, number, text, TextResult(frame, t));
}

int EvalTrouve(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text, int anyOf)
{
    // The code comes from anyOf, not from the keyword parameter, and only TROUVEUNPARMI may read a
    // third argument.
    CalcKeywordFrame frame(p, anyOf != 0 ? kKwTrouveUnParmi : kKwTrouve);
    CalcArgValue x;
    CalcArgValue sought;
    CalcArgValue direction;
    frame.Read(Arg::Text, x);
    frame.RequireSeparator();
    frame.Read(Arg::Text, sought);
    if (anyOf != 0 && frame.SeparatorFollows())
        frame.Read(Arg::Number, direction);
    frame.RequireClose();
    const std::string t = x.PlainText();
    const std::string s = sought.PlainText();
    // An empty sought text is found at 0 by this search, whereas an empty set of characters
    // matches nothing below and gives -1.
    size_t pos = t.find(s);
    if (anyOf != 0)
        pos = direction.Integer() == 2 ? t.find_last_of(s) : t.find_first_of(s);
    return frame.Finish(type, number, text, PositionResult(frame, pos));
}

int EvalLongueur(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwLongueur);
    CalcArgValue x;
    frame.Read(Arg::Text, x);
    frame.RequireClose();
    // Counts the bytes of the string, and does so whether or not the frame is evaluating.
    return frame.Finish(type, number, text,
                        CalcArgValue::Number(kCalcTypeCount, Fract64(int64_t(x.PlainText().size()))));
}

int EvalNombre(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwNombre);
    CalcArgValue x;
    // Try is used in place of Read because an error inside the argument must not become the error
    // of this call.
    frame.Try(Arg::Any, x);
    frame.RequireClose();
    // A text is parsed, a list keeps its number and is only relabelled as a count, and any other
    // type passes through unchanged.
    if (x.type == kCalcTypeText)
        x = CalcArgValue::Number(kCalcTypeNumber, TextToFract64(x.PlainText()));
    else if (x.type == kCalcTypeList)
        x.type = kCalcTypeCount;
    return frame.Finish(type, number, text, x);
}

int EvalConcatene(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwConcatene);
    CalcArgValue first;
    CalcArgValue second;
    CalcArgValue pattern;
    frame.Read(Arg::Number, first);
    frame.RequireSeparator();
    frame.Read(Arg::Number, second);
    frame.RequireSeparator();
    frame.Read(Arg::Text, pattern);
    std::string prefix;
    std::string key;
    // The whole pattern starts as the suffix and is split only when something stands between "<"
    // and ">": "- <9.>: $" gives prefix "- ", key "9" and suffix ": $". Otherwise prefix and key
    // stay empty, and further texts are simply followed by the pattern.
    std::string suffix = pattern.PlainText();
    const size_t open = suffix.find('<');
    const size_t close = open == std::string::npos ? open : suffix.find('>', open);
    if (close != std::string::npos && close > open + 1) {
        prefix = suffix.substr(0, open);
        key = TrimmedLabel(suffix.substr(open + 1, close - open - 1));
        suffix = suffix.substr(close + 1);
    }
    std::string result;
    // A key that trims to nothing, as from "< >", must not start the walk: it would match every
    // item whose own label trims to nothing.
    if (frame.Evaluating() && !key.empty())
        result = CertificateEntries(key, prefix, suffix);
    while (frame.SeparatorFollows()) {
        CalcArgValue more;
        frame.Read(Arg::Text, more);
        const std::string t = more.PlainText();
        // An empty text or a single blank adds no entry, so its prefix and suffix don't appear
        // either.
        if (frame.Evaluating() && !t.empty() && t != " ")
            result += prefix + t + suffix;
    }
    frame.RequireClose();
    return frame.Finish(type, number, text, CalcArgValue::Text(result));
}
