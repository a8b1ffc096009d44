#pragma once
// The check of a payee's data before its order may be written.
#include "duzazore/exchange/CDTAObject.h"

inline constexpr int kMsgNoPayeeAccount = 41097;      // "Il manque le compte "versement pour"."
inline constexpr int kMsgNoPayeePostalCode = 41307;   // "Il manque le NPA "versement pour"."
inline constexpr int kMsgNoPayeeTown = 41308;         // "Il manque la localité "versement pour"."
inline constexpr int kMsgNoPayeeCodeAndTown = 41309;  // "Il manque le NPA et la localité ..."
inline constexpr int kMsgBadPayeeIban = 41310;  // "Le compte "versement pour" n'est pas un IBAN valable ..."

// 0, or the message saying exactly what is wrong: with a clearing number an
// account is needed; without one the account must be a postal account (or 5
// characters long); an account with the shape of an IBAN must pass the IBAN
// check; the postal code and town must be given.
int CheckPayee(const CDTAObject& order);
