#include "duzazore/entry/CDefinitionsContext.h"

CDefinitionsContext& CDefinitionsContext::Get()
{
    static CDefinitionsContext context;
    return context;
}

void CDefinitionsContext::Reset()
{
    *this = CDefinitionsContext();
}
