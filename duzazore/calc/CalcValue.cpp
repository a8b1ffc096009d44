/*
 * Turns a result code into readable text, splitting off bit 31 first so that 41003 reads the same
 * with or without it.
 */
#include "duzazore/calc/CalcValue.h"

#include "duzazore/core/TextUtil.h"

std::string CalcResultName(int code)
{
    const int plain = code & ~kCalcNameKeyword;
    std::string name =
        plain >= kCalcFirstMessage && plain <= kCalcLastMessage
            ? "message " + std::to_string(plain)
            : NameOfCode(plain, {{kCalcOk, "ok"}, {kCalcFailed, "failed"}, {kCalcNoDigits, "no digits"}});
    if ((code & kCalcNameKeyword) != 0)
        name += " + name keyword";
    return name;
}
