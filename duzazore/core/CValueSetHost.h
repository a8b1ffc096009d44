#pragma once
// What the value sets ask of the document they belong to: the answers of the
// special fields that are the document's own state (processed year, current
// selection, today, number of periods, the always-save flag) and the names
// of the insurance funds and withholding-tax tables that some special fields
// store by identifier or index. The payroll document implements it; a value
// set without a document reads those fields as stored values.
#include <cstdint>
#include <string>

class CCalcDocument;

class CValueSetHost {
public:
    virtual ~CValueSetHost() = default;

    // The document's year ("Année traitée"); completes dates typed without one.
    virtual int GetYear() const = 0;
    // Index of the current period (0 to 53) and of the current employee.
    virtual int GetCurrentPeriod() const = 0;
    virtual int GetCurrentEmployee() const = 0;
    // Today's day number as the document sees it.
    virtual int32_t GetToday() const = 0;
    virtual int GetPeriodCount() const = 0;
    // Save without asking.
    virtual bool GetAlwaysSave() const = 0;
    virtual void SetAlwaysSave(bool on) = 0;
    // The name of the fund of list 0 (sickness and APG) or 1 (LPP) whose
    // identifier, or failing that name, equals ident; empty when none does.
    virtual std::string GetFundName(int list, const std::string& ident) const = 0;
    // The identifier of the first fund of list 0 or 1 whose name is exactly
    // name; empty when none is. A host without insurance funds knows none.
    virtual std::string GetFundIdent(int /*list*/, const std::string& /*name*/) const
    {
        return std::string();
    }
    // The name of the withholding-tax table of that index; empty when none.
    virtual std::string GetTaxTableName(int index) const = 0;
    // The host as the document that calculations read, null when it is none;
    // asked at every evaluation, where a cast would cost more.
    virtual CCalcDocument* AsCalcDocument() { return nullptr; }
};
