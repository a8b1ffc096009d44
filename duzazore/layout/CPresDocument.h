#pragma once
// What presentations ask of the payroll document they are bound to: its item
// table, through which references resolve to salary items, its salary
// reasons, which decompiled calculations name, and the values and texts its
// cells print. The payroll document implements it; a presentation without a
// document resolves no reference.
// The document also owns the cache of the fonts presentations draw with.
#include <string>

#include "duzazore/calc/CalcFilter.h"
#include "duzazore/core/RubriqueDefs.h"
#include "duzazore/layout/CFontCache.h"

class CRubriqueTable;
class CValueSet;
struct CDateAspect;
struct CValueFormat;

class CPresDocument {
public:
    virtual ~CPresDocument() = default;

    virtual CRubriqueTable* GetRubriqueTable() const = 0;
    // The document's salary-reason codes (null when none).
    virtual const CalcReasonList* GetReasonCodes() const = 0;

    // The owner printed when a presentation names none.
    virtual CValueSet* GetCompany() const = 0;
    // The language of printed texts: -1 each owner's own, -2 the program's,
    // 0 to 7 a language slot.
    virtual int GetPrintLanguage() const = 0;
    // The printed text of a cell's item reference for the owner and period:
    // the owner's value, or its total over the periods and employees the
    // cumul settings name, in the cell's date and number format.
    virtual std::string FormatRubriqueValue(const std::string& ref, const CValueSet* owner, int period,
                                            const CDateAspect& date, const CValueFormat& format,
                                            int employeeCumul, int periodCumul, int sexContext,
                                            int language) const = 0;
    // Whether the field has a non-empty, non-zero value for the owner and
    // period, or over the periods and employees the cumul settings name.
    virtual bool HasNonZeroValue(const CValueSet* owner, rub::FieldId fieldId, int period, int employeeCumul,
                                 int periodCumul) const = 0;
    // The number and name of the referenced item (or its strip of bases).
    virtual std::string GetRubriqueDescription(const std::string& ref, int stripMode, bool showNumber,
                                               bool showName, bool fullName, const CValueSet* employee,
                                               int language) const = 0;
    // A posting field (mode 1 to 5) of the referenced item.
    virtual std::string GetRubriquePostingText(const std::string& ref, int mode, bool flag) const = 0;

    // The file of an image a presentation names: relative names are taken
    // in the document's folder.
    virtual std::string GetImagePath(const std::string& name) const = 0;

    // The cell kind the referenced item asks for: 1 and the kind, or 0 when
    // the kind stays.
    virtual int GetObjectKindForRubrique(int& /*kind*/, const std::string& /*ref*/) const { return 0; }

    CFontCache& GetFontCache() { return m_fontCache; }

private:
    CFontCache m_fontCache;
};
