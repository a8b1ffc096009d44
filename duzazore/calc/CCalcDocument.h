#pragma once
// What calculations ask of the payroll document besides what the value sets
// ask: the employee index of a value set, the default number format, the
// document's language, the state of the print run and the salary-reason
// codes that filters name. The payroll document implements it; a value set
// whose document does not is evaluated without these (special fields of the
// document then read as stored values, string literals use the user
// interface's language).
#include <cstdint>
#include <string>

#include "duzazore/calc/CalcFilter.h"
#include "duzazore/core/CValueSetHost.h"

class CValueSet;
struct CValueFormat;

class CCalcDocument : public CValueSetHost {
public:
    // Index of the set in the employee list, -1 when it is none of them.
    virtual int GetEmployeeIndex(const CValueSet* set) const = 0;
    // The document's default number format.
    virtual const CValueFormat* GetDefaultFormat() const = 0;
    // The document's language slot (0 to 7), -1 when it has none.
    virtual int GetLanguageIndex() const = 0;
    // The page being printed and the page count (0 when not printing), and the
    // page number kept for an employee in the current print run.
    virtual int GetPrintPage() const = 0;
    virtual int GetPrintPageCount() const = 0;
    virtual int GetEmployeePage(int employee) const = 0;
    // The name of the group being printed.
    virtual std::string GetPrintedGroupName() const = 0;
    // First and last day of the current selection: of its period (range 0),
    // of its quarter (1) or of its year (2).
    virtual void GetPrintRange(int range, int32_t& firstDay, int32_t& lastDay) const = 0;
    // The name of a period (0 to 53) as the period table shows it.
    virtual std::string GetPeriodName(int period) const = 0;
    // The "Cumulé pour le mois de" field of a period's definition.
    virtual int GetPeriodCumulation(int period) const = 0;
    // The document's salary-reason codes (null when none).
    virtual const CalcReasonList* GetReasonCodes() const = 0;
};
