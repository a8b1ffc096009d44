#pragma once
// All records of one payment file, built in memory before anything is
// written to disk.
#include <cstdint>
#include <string>

#include "duzazore/exchange/CDTAList.h"
#include "duzazore/exchange/CPayerData.h"
#include "gralm32/Fract64.h"

enum class PaymentKind { Dta = 0, Opae = 1 };

// The records of the orders marked for the kind, then the total record.
// 0, or 1 when the list is empty or a record cannot be made. orderCount and
// total receive the orders written and the sum of their amounts, each
// rounded to centimes as written.
int WritePaymentRecords(CPayerData& payer, const CDTAList& list, PaymentKind kind, std::string& out,
                        const std::string& senderId, int32_t processingDate, int& orderCount, Fract64& total);
