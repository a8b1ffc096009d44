#pragma once
// A salary the payment marked paid: the bank has its amount, so what a
// change made to it afterwards makes differ is not paid by itself.
#include <optional>

#include "gralm32/Fract64.h"

class CDuzazoreDoc;
class CValueSet;

bool IsSalaryPaid(const CValueSet& employee, int period);

// What the salary payments that marked the salary paid pay it: the sum of
// the amounts of the document's salary payment definitions that select it
// and whose marker it carries. Read on a changed copy of the salary, what
// those payments would pay now. None when no such definition is left.
std::optional<Fract64> PaidAmount(const CDuzazoreDoc& document, CValueSet& employee, int period);
