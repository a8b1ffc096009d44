#include "duzazore/calc/CalcFunctions.h"

#include "duzazore/calc/CCalcState.h"
#include "duzazore/calc/CalcEvaluator.h"
#include "duzazore/calc/CalcKeywordFrame.h"
#include "duzazore/calc/CalcLogicKeywords.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/calc/CalcValue.h"

namespace {

using KeywordEvaluator = int (*)(const char*&, int, int&, Fract64&, std::string&);

// VIDE() is the empty number; VIDE(x) is 1 when x has no value, else 0. An
// error inside x does not count: the test is made on what x left.
int EvalVide(const char*& p, int /*keyword*/, int& type, Fract64& number, std::string& text)
{
    CalcKeywordFrame frame(p, kKwVide);
    CalcArgValue result = CalcArgValue::Empty(kCalcTypeCount);
    if (NextCalcToken(p, kKwClose) != kKwClose) {
        CalcArgValue x;
        x.type = kCalcTypeNone;
        EvalComparison(p, kKwVide, x.type, x.number, x.text);
        result.number = Fract64(x.HasValue() ? 0 : 1);
        result.text.clear();
        frame.RequireClose();
    }
    return frame.Finish(type, number, text, result);
}

// The evaluator of a keyword code; null for the keywords without one.
KeywordEvaluator EvaluatorOf(int code)
{
    switch (code) {
    case kKwSi:
        return EvalSi;
    case kKwNon:
        return EvalNon;
    case kKwOu:
        return EvalOu;
    case kKwEt:
        return EvalEt;
    case kKwDefaut:
        return EvalDefaut;
    case kKwMin:
        return EvalMin;
    case kKwMax:
        return EvalMax;
    case kKwSomme:
        return EvalSomme;
    case kKwMoyenne:
        return EvalMoyenne;
    case kKwArrondi:
        return EvalArrondi;
    case kKwCPercent:
        return EvalCPercent;
    case kKwAPercent:
        return EvalAPercent;
    case kKwSPercent:
        return EvalSPercent;
    case kKwMPercent:
        return EvalMPercent;
    case kKwTPercent:
        return EvalTPercent;
    case kKwVarTemp:
        return EvalVarTemp;
    case kKwVide:
        return EvalVide;
    default:
        return nullptr;
    }
}

}  // namespace

int EvalFunctionCall(const char*& p, int keyword, int& type, Fract64& number, std::string& text)
{
    const int code = NextCalcToken(p, 0);
    if (code < kCalcFirstFunctionCode)
        return kCalcFailed;
    if (NextCalcToken(p, kKwOpen) != kKwOpen) {
        CalcState().failingKeyword = kCalcKeywordStringBase + code;
        return kCalcMsgNoOpen;
    }
    const KeywordEvaluator evaluator = EvaluatorOf(code);
    // CONTROLE, and every keyword without an evaluator, fail without a message
    // of their own.
    if (evaluator == nullptr)
        return kCalcFailed;
    return evaluator(p, keyword, type, number, text);
}
