#include "duzazore/calc/CalcFunctions.h"

#include "duzazore/calc/CCalcState.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/calc/CalcValue.h"

int EvalFunctionCall(const char*& p, int /*keyword*/, int& /*type*/, Fract64& /*number*/,
                     std::string& /*text*/) {
  const int code = NextCalcToken(p, 0);
  if (code < kCalcFirstFunctionCode) return kCalcFailed;
  if (NextCalcToken(p, kKwOpen) != kKwOpen) {
    CalcState().failingKeyword = kCalcKeywordStringBase + code;
    return kCalcMsgNoOpen;
  }
  // CONTROLE, and every keyword whose evaluator is not in this program, fail
  // without a message of their own.
  return kCalcFailed;
}
