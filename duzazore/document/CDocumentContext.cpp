/*
 * Provides one shared context, created at the first Get; Reset overwrites it in place, so
 * references to it stay valid.
 */
#include "duzazore/document/CDocumentContext.h"

CDocumentContext& CDocumentContext::Get()
{
    static CDocumentContext context;
    return context;
}

void CDocumentContext::Reset()
{
    *this = CDocumentContext();
}
