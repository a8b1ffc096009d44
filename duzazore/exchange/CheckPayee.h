#pragma once
// The check of a payee's data before its order may be written.
#include "duzazore/exchange/CDTAObject.h"

inline constexpr int kMsgNoPayeeAddress = 41096;  // "Il manque l'adresse "versement pour"."
inline constexpr int kMsgNoPayeeAccount = 41097;  // "Il manque le compte "versement pour"."

// 0, or the message: with a clearing number an account is needed; without
// one the account must be a postal account (or 5 characters long); the
// postal code and town must be given.
int CheckPayee(const CDTAObject& order);
