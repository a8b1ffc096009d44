/*
 * Starts with two unequal texts, so OkEnabled is false at first.
 */
#include "zavbridge/CZavNewPasswordState.h"

namespace zav {

CZavNewPasswordState::CZavNewPasswordState()
    : first("abc")
    , second("xyz")
{
}

}  // namespace zav
