/*
 * Holds the one process-wide version state, built at the first Instance call.
 */
#include "duzazore/core/CArchiveVersionState.h"

CArchiveVersionState& CArchiveVersionState::Instance()
{
    static CArchiveVersionState state;
    return state;
}
