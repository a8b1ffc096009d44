// The evaluation wrappers through which the document and other owners
// compute calculations.
#include <string>

#include "duzazore/calc/CCalcState.h"
#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/calc/CalcValue.h"
#include "duzazore/calc/EvaluateCalc.h"
#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/CValueSeries.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/Fract64Text.h"

namespace {

// A calculation starting with this comment is evaluated even when its inputs
// are not computed yet.
const char kEvaluateAnyway[] = {kCalcKeywordByte, char(kKwComment), '+', ' ', '\0'};

struct Evaluated {
    int code = 0;
    int type = kCalcTypeNone;
    Fract64 number = CalcEmptyNumber();
    std::string text;
};

Evaluated Run(const std::string& tokens, CValueSet* set, const CValueFormat* format,
              rub::FieldId fieldUnderComputation, int period, int sexContext, int lastPeriod)
{
    Evaluated r;
    int consumed = 0;
    r.code = EvaluateCalc(set, fieldUnderComputation, 0, format, nullptr, tokens.c_str(), r.type, r.number,
                          r.text, consumed, kCalcEvaluate, -1, period, sexContext, lastPeriod);
    if (IsCalcEmptyMarker(r.text))
        r.text.clear();
    if (r.code != kCalcOk)
        r.number = CalcEmptyNumber();
    return r;
}

}  // namespace

int CCalcul::Evaluate(Fract64& number, std::string& text, int period, CValueSet* set,
                      const CValueFormat* format, int sexContext, rub::FieldId fieldUnderComputation,
                      bool force)
{
    number = CalcEmptyNumber();
    text.clear();
    if (m_text.empty())
        return kCalcOk;
    if (!force && set != nullptr && !AreInputsUpToDate(period, *set))
        return -1;
    const Evaluated r =
        Run(m_text, set, format, fieldUnderComputation, period, sexContext, kCalcDefaultLastPeriod);
    number = r.number;
    text = r.text;
    if (r.code == kCalcOk && r.type == kCalcTypeText)
        number = TextToFract64(text);
    return r.code;
}

int CCalcul::EvaluateIntoSeries(int period, CValueSet* set, CValueSeries* series, const CValueFormat* format,
                                int sexContext, bool round, bool negate, rub::FieldId fieldUnderComputation,
                                bool force)
{
    if (m_text.empty())
        return kCalcOk;
    bool stale = false;
    if (!force && set != nullptr && !AreInputsUpToDate(period, *set)) {
        if (m_text.compare(0, 4, kEvaluateAnyway) != 0)
            return -3;
        stale = true;
    }
    Evaluated r = Run(m_text, set, format, fieldUnderComputation, period, sexContext, period);
    if (stale && r.code != kCalcOk)
        return -3;
    if (r.code != kCalcOk)
        r.text.clear();  // a failure stores no value
    if (r.code == kCalcOk && round && r.type != kCalcTypeText && !CalcState().endedWithoutRounding &&
        !IsCalcEmpty(r.number)) {
        r.number.Round(Fract64(5, 2), Fract64::Half::AwayFromZero);
    }
    if (negate && !IsCalcEmpty(r.number))
        r.number = -r.number;
    if (series != nullptr) {
        if (r.type == kCalcTypeText || r.type == kCalcTypeList) {
            series->SetText(r.text, period, CDataBlock::kComputed);
            if (r.type == kCalcTypeText)
                r.number = TextToFract64(r.text);
        }
        series->SetValue(r.number, period, CDataBlock::kComputed);
    }
    return stale ? -3 : r.code;
}

int EvaluateCalcToText(const std::string& tokens, CValueSet* set, Fract64& number, std::string& text,
                       int period, const CValueFormat* format, int sexContext, bool quote)
{
    number = CalcEmptyNumber();
    text.clear();
    if (tokens.empty())
        return kCalcOk;
    const Evaluated r = Run(tokens, set, format, 0, period, sexContext, period);
    number = r.number;
    if (r.type == kCalcTypeText) {
        if (r.code == kCalcOk)
            number = TextToFract64(r.text);
        text = quote ? "\"" + r.text + "\"" : r.text;
    } else {
        text = Fract64ToText(number, 4, 2, false, false);
    }
    return r.code;
}

int EvaluateCalcText(const std::string& tokens, Fract64& number, std::string& text, int& type, int period,
                     CValueSet* set, const CValueFormat* format)
{
    type = kCalcTypeCount;
    number = CalcEmptyNumber();
    text.clear();
    if (tokens.empty())
        return kCalcOk;
    const Evaluated r = Run(tokens, set, format, 0, period, 0, kCalcDefaultLastPeriod);
    type = r.type;
    number = r.number;
    text = r.text;
    if (r.code == kCalcOk && r.type == kCalcTypeText)
        number = TextToFract64(text);
    return r.code;
}
