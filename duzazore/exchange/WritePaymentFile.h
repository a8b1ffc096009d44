#pragma once
// Writing the marked orders of a list into a payment file: its name from the
// e-transfer component when it serves the document's payment files, else
// from the user; the file replaced only once it is complete; the orders
// written then marked so.
#include <cstdint>
#include <string>

#include "duzazore/exchange/CDTAList.h"
#include "duzazore/exchange/CPayerData.h"
#include "duzazore/exchange/PaymentRecords.h"

class CDuzazoreDoc;

inline constexpr int kMsgWriteFailed = 41022;  // the write of an exchange file failed
inline constexpr int kMsgPaymentFileFailed =
    41023;  // "Impossible de créer le fichier de paiements DTA/OPAE."

// 0 on success (or the component's list result), 1 on failure (any earlier
// file left as it was, the orders keeping their marks), -1 when the user
// cancelled the choice of the file. allWritten becomes false when orders
// marked for either file remain unwritten.
int WritePaymentFile(CDuzazoreDoc& doc, CPayerData& payer, CDTAList& list, PaymentKind kind,
                     int32_t processingDate, int period, const std::string& senderId, bool& allWritten);

// The summary beside a file handed to the e-transfer component.
std::string PaymentInfoText(const CDuzazoreDoc& doc, int period, int32_t processingDate, int orderCount,
                            const Fract64& total);
