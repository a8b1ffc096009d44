#pragma once
// What presentations ask of the payroll document they are bound to: its item
// table, through which references resolve to salary items, and its salary
// reasons, which decompiled calculations name. The payroll document
// implements it; a presentation without a document resolves no reference.
// The document also owns the cache of the fonts presentations draw with.
#include "duzazore/calc/CalcFilter.h"
#include "duzazore/layout/CFontCache.h"

class CRubriqueTable;

class CPresDocument {
public:
    virtual ~CPresDocument() = default;

    virtual CRubriqueTable* GetRubriqueTable() const = 0;
    // The document's salary-reason codes (null when none).
    virtual const CalcReasonList* GetReasonCodes() const = 0;

    CFontCache& GetFontCache() { return m_fontCache; }

private:
    CFontCache m_fontCache;
};
