#pragma once
// The records of the banks' payment file: TA 827 (domestic payment), TA 836
// (payment to an IBAN) and the TA 890 total. Each record is made of segments
// of 128 characters, each followed by CR LF. The creation date is today.
#include <cstdint>
#include <string>

#include "duzazore/exchange/CDTAObject.h"
#include "duzazore/exchange/CPayerData.h"
#include "gralm32/Fract64.h"

// The sender identification of a file: the company's text in upper case
// without accents, blank-filled and cut to 5 characters.
std::string DtaSenderId(const std::string& text);

// Appends the order's record (nothing for an amount of 0, which leaves the
// counter as it is); counter is the number of orders written so far.
void WriteDtaOrder(const CPayerData& payer, const CDTAObject& order, std::string& out,
                   const std::string& senderId, int32_t processingDate, int& counter);
// Appends the TA 890 record.
void WriteDtaTotal(const Fract64& total, std::string& out, const std::string& senderId, int orderCount);
