#pragma once
// The values a payroll document gives calculations and printing that are not
// one stored field of one employee: the figures of an employee's insurance
// fund, the share of a period before an age limit, the months of
// social-insurance liability, the withholding-tax look-ups and the page
// totals of a print run. It works over the document's parts (year, periods,
// employees and print state through CCalcDocument; the fund lists and tax
// tables), so the payroll document and test fixtures answer through one.
#include <cstdint>
#include <vector>

#include "gralm32/Fract64.h"

class CAssuranceList;
class CCalcDocument;
class CImpotTableSlots;
class CRubrique;
class CValueSet;

class CDocumentValues {
public:
    // Figures of GetInsuranceValue.
    enum Figure {
        kFigureRate = 1,
        kFigureMaximum = 2,
        kFigureFixed = 3,
        kFigureDeduction = 4,
        kFigureMinCoordinated = 5,
        kFigureStep = 6,
        kFigureCorrection = 7,
        kFigureAnnualBase = 8,
        kFigureCoordinated = 9,
        kFigureEmployerRate = 11,
        kFigureEmployerFixed = 31,
    };
    // The answer of figure 2 for a fund without maximum.
    static constexpr int kNoMaximum = 9999999;
    // Selections of SumOverEmployees: all employees, and the totals of the
    // pages before, up to and of the page being printed.
    enum Selection { kAllEmployees = 1, kPagesBefore = 2, kPagesUpTo = 3, kThisPage = 4 };

    // The parts the values are computed from; they must outlive this object.
    struct Parts {
        const CCalcDocument* document = nullptr;
        const CAssuranceList* sicknessFunds = nullptr;
        const CAssuranceList* lppFunds = nullptr;
        const CImpotTableSlots* taxTables = nullptr;
        // The "Calcule sur base annuelle" settings of the two lists.
        const int32_t* lppAnnualBase = nullptr;
        const int32_t* sicknessAnnualBase = nullptr;
    };
    explicit CDocumentValues(const Parts& parts);

    // A figure of the fund named by the set's fund item (special 16: LPP,
    // 17: sickness) for the period; prorata gives the period's share of the
    // yearly amounts. salary is the salary of figure 9.
    Fract64 GetInsuranceValue(const CValueSet* set, const CRubrique& item, int figure, int period,
                              bool prorata, const Fract64& salary) const;
    // Months of the year (0 to 12) in the employee's periods 0 to lastPeriod
    // (or lastPeriod alone) once the age is reached: in the year it is
    // reached, only the months after the birth month.
    int CountAvsMonths(const CValueSet* set, int age, int lastPeriod, bool allPeriods) const;
    // 1 below the age limit, 0 above; in the year it is reached, the share of
    // the period before the month after the birthday (counted when asked).
    Fract64 GetAgeLimitFactor(const CValueSet* set, int age, int period, bool countBirthMonth) const;

    // Withholding-tax table n (1-based): the bracket's rate, the options word
    // and the hours amount.
    Fract64 LookupImpotTariff(int n, const Fract64& amount, bool women) const;
    int32_t GetImpotTableKind(int n) const;
    Fract64 GetImpotTableAmount(int n) const;

    // The value of a field summed over the employees the selection chooses:
    // all employees, or those of the pages before, up to or of the page being
    // printed (pages: the employees' entries of the print page index for the
    // period). Other selections read the owner alone. Employees outside the
    // document's group filter count 0.
    Fract64 SumOverEmployees(int fieldId, const CValueSet* owner, int period, int selection,
                             const std::vector<int32_t>& employeePages) const;

private:
    // The processed year's first and last day.
    int32_t YearFirstDay() const;
    int32_t YearLastDay() const;
    // Years reached this year (0 without a birth date) and the birth month.
    int YearsReached(const CValueSet* set, int& birthMonth) const;
    Fract64 FieldValue(const CValueSet* set, int fieldId, int period) const;

    Parts m_parts;
};
