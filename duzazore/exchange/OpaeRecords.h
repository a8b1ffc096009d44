#pragma once
// The records of the postal service's payment file: a header, one record per
// order and a total, each of 700 characters followed by CR LF. Every record
// starts with a control part naming the payer's postal account and the
// file's running number.
#include <cstdint>
#include <string>

#include "duzazore/exchange/CDTAObject.h"
#include "duzazore/exchange/CPayerData.h"
#include "gralm32/Fract64.h"

// Where the running number of the postal files is shared between runs, and
// its key ("N°SOGgr", the degree sign in Windows-1252).
inline constexpr const char* kOpaeNumberFile = "Norvale/CommonData.INI";
inline constexpr const char* kOpaeNumberKey = "N\xB0SOGgr";

// The 50 characters of the control part (sequence number counter + 1); 1,
// leaving the record as it was, when the payer's postal account is not valid.
int BuildOpaeControl(const CPayerData& payer, std::string& record, int counter, int32_t processingDate,
                     const char* type);
// Each appends its record and returns 0, or 1 without writing anything. The
// header advances the running number and shares it.
int WriteOpaeHeader(CPayerData& payer, std::string& out, int32_t processingDate);
// An amount of 0 writes nothing and leaves the counter; a bank order without
// clearing number fails.
int WriteOpaeOrder(const CPayerData& payer, const CDTAObject& order, std::string& out, int32_t processingDate,
                   int& counter);
int WriteOpaeTotal(const CPayerData& payer, const Fract64& total, std::string& out, int32_t processingDate,
                   int orderCount);
