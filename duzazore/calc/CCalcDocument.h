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
#include "duzazore/core/RubriqueDefs.h"
#include "gralm32/Fract64.h"

class CPeriode;
class CRubrique;
class CValueSet;
struct CValueFormat;

class CCalcDocument : public CValueSetHost {
public:
    CCalcDocument* AsCalcDocument() override { return this; }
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
    // Whose values and which period a calculation trace shows: the company,
    // the group or the employee of the set, ", " and the period's name
    // ("Global" for the global values, period -1).
    virtual std::string GetTraceHeading(const CValueSet* set, int period) const = 0;
    // The "Cumulé pour le mois de" field of a period's definition.
    virtual int GetPeriodCumulation(int period) const = 0;
    // The document's salary-reason codes (null when none).
    virtual const CalcReasonList* GetReasonCodes() const = 0;

    // First and last day of a period; the index is limited to the periods in
    // use. The last day is the next period's first day minus one.
    virtual int32_t GetPeriodFirstDay(int period) const = 0;
    virtual int32_t GetPeriodLastDay(int period) const = 0;
    // The definition of a period in use; null outside them.
    virtual const CPeriode* GetPeriode(int period) const = 0;
    // The n-th public holiday (from 0, in table order) whose day lies between
    // from and to inclusive: its text (date, two blanks, name; empty when
    // none), its day number and its paid-by-default value (-1 when none).
    virtual std::string GetHolidayText(int n, int32_t from, int32_t to) const = 0;
    virtual int32_t GetHolidayDate(int n, int32_t from, int32_t to) const = 0;
    virtual int GetHolidayValue(int n, int32_t from, int32_t to) const = 0;

    // ---- what the aggregate keywords walk
    // The employees in the document's order; null outside 0 .. count - 1.
    virtual int GetEmployeeCount() const = 0;
    virtual CValueSet* GetEmployee(int index) const = 0;
    // The group filter of the list or print run in progress (negative: none)
    // and whether an employee passes a filter (a negative one passes all).
    virtual int GetGroupFilter() const = 0;
    virtual int MatchesGroupFilter(const CValueSet* employee, int filter) const = 0;
    // Bit p set when period p is selected (all bits by default).
    virtual uint64_t GetSelectedPeriods() const = 0;
    // The month bits of the current quarter (7, 56, 448 or 0x3E00).
    virtual uint32_t GetQuarterMonthMask() const = 0;

    // ---- what the yearly, tax, insurance and age keywords look up
    // Withholding-tax table n (1-based): the rate of the amount's bracket
    // (women's columns when asked; 0 without a table), the options word (4
    // without a table) and the hours amount (0 without a table).
    virtual Fract64 LookupImpotTariff(int n, const Fract64& amount, bool women) const = 0;
    virtual int32_t GetImpotTableKind(int n) const = 0;
    virtual Fract64 GetImpotTableAmount(int n) const = 0;
    // A figure of the employee's fund named by the fund item (ASSURANCE).
    virtual Fract64 GetInsuranceValue(const CValueSet* set, const CRubrique& item, int figure, int period,
                                      bool prorata, const Fract64& salary) const = 0;
    // The share of a period before an age limit (AGELIMITE).
    virtual Fract64 GetAgeLimitFactor(const CValueSet* set, int age, int period,
                                      bool countBirthMonth) const = 0;
    // Months of social-insurance liability in the year (TOTMOISAVS).
    virtual int CountAvsMonths(const CValueSet* set, int age, int lastPeriod, bool allPeriods) const = 0;

    // The field that the employee data form brings into view after an
    // evaluation (FOCUS); 0 for none. The form reads and clears it.
    rub::FieldId GetFieldToShow() const { return m_fieldToShow; }
    void SetFieldToShow(rub::FieldId fieldId) { m_fieldToShow = fieldId; }

private:
    rub::FieldId m_fieldToShow = 0;
};
