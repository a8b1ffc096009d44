#pragma once
// The values a payroll document gives calculations and printing that are not
// one stored field of one employee: the figures of an employee's insurance
// fund, the share of a period before an age limit, the months of
// social-insurance liability, the withholding-tax look-ups and the page
// totals of a print run. It works over the document's parts (year, periods,
// employees and print state through CCalcDocument; the fund lists and tax
// tables), so the payroll document and test fixtures answer through one.
// Printing asks it for the text of a cell, its sums over periods and
// employees and whether a line has anything to show; the layout designer and
// the definition dumps for an item's object kind, fund names and
// calculations as text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "duzazore/core/RubriqueDefs.h"
#include "duzazore/document/CSumMemo.h"
#include "gralm32/Fract64.h"

class CAssuranceList;
class CCalcDocument;
class CCalcul;
class CImpotTableSlots;
class CRubField;
class CRubrique;
class CRubriqueTable;
class CValueSet;
struct CDateAspect;
struct CValueFormat;
struct DateDisplayRange;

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
    // Period masks of CumulValue and HasNonZeroValue besides month masks (bit
    // m: the periods cumulated in month m): the current quarter's months and
    // the periods up to the current one.
    enum PeriodMask { kMaskQuarter = -2, kMaskToDate = -3 };
    // The designer's tools an item can be placed with.
    enum ObjectKind {
        kObjectAlpha = 506,
        kObjectDeterminant = 507,
        kObjectDate = 508,
        kObjectCoefficient = 509,
        kObjectYesNo = 511,
        kObjectMoney = 514,
        kObjectCondLine = 518,
    };
    // What a printed cell brings besides its date aspect: its number format,
    // the dates a date may show, and its cumulation flag (its sums then show
    // deductions negated).
    struct CellOptions {
        const CValueFormat* format = nullptr;
        const DateDisplayRange* range = nullptr;
        bool cumulate = false;
    };

    // The parts the values are computed from; they must outlive this object.
    struct Parts {
        const CCalcDocument* document = nullptr;
        const CAssuranceList* sicknessFunds = nullptr;
        const CAssuranceList* lppFunds = nullptr;
        const CImpotTableSlots* taxTables = nullptr;
        const CRubriqueTable* items = nullptr;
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

    // ---- printing
    // The text of a printed cell for a field reference (item identifier and
    // sub-field digit) of the owner in a period: the document's own fields
    // (period names, page numbers, print dates...) by their rules, other
    // values as the set shows them or, with a selection of employees, a
    // period mask or the cumulation flag, as the item shows their sum. A
    // negative language is the document's. 1 when a value was produced.
    int FormatRubriqueValue(std::string& out, const std::string& ref, const CValueSet* owner, int period,
                            const CDateAspect& aspect, const CellOptions& options, int selection, int mask,
                            int language) const;
    // The field summed over the periods of the mask (0: the period alone) and
    // the employees of the selection; negated for a deduction when asked.
    Fract64 CumulValue(const std::string& ref, const CValueSet* owner, int period, int selection, int mask,
                       bool negateDeductions) const;
    // The value of one field of one set in a period; the document's own
    // fields answer from the document. 0 for an empty value, an unknown
    // reference, no set, or a set outside the document's group filter.
    Fract64 GetDocValue(const std::string& ref, const CValueSet* set, int period) const;
    // Whether a field has a non-zero value in the period or the periods of
    // the mask, for the set or (allEmployees) any employee of the group
    // filter: printed lists leave out lines of zeros.
    bool HasNonZeroValue(const CValueSet* set, rub::FieldId fieldId, int period, bool allEmployees,
                         int mask) const;
    // While kept (nested), the sums over the employees and the checks of
    // HasNonZeroValue over all of them are worked out once per field and
    // print state: a print run keeps them while it lays out or draws, since
    // the values do not change meanwhile. ForgetSums is for a change of the
    // print state that the document's interface does not show (the page
    // index, the printed slot).
    void KeepSums() const { m_sums.Keep(); }
    void ReleaseSums() const
    {
        m_sums.Release();
        if (!m_sums.IsKept())
            m_members.reset();
    }
    void ForgetSums() const
    {
        m_sums.Forget();
        m_members.reset();
    }

    // ---- designer and dumps
    // The tool (ObjectKind) an item's field is placed with. 0, and kind
    // unchanged, for a conditional line, an empty reference or one naming no
    // item; 0 also when a money cell stays a money cell.
    int GetObjectKindForRubrique(int& kind, const std::string& ref) const;
    // The name of the n-th fund (from 0) of the LPP list (special 16) or the
    // sickness list (17); "-" for none.
    std::string GetInsuranceName(int special, int n) const;
    // A calculation as text under its title ("title: -----..."), with blank
    // and empty lines dropped; empty for an empty calculation.
    std::string GetCalculDumpText(const std::string& title, const CCalcul& calcul) const;
    std::string GetFieldCalculDumpText(const std::string& title, const CRubField& field) const;

private:
    // The processed year's first and last day.
    int32_t YearFirstDay() const;
    int32_t YearLastDay() const;
    // Years reached this year (0 without a birth date) and the birth month.
    int YearsReached(const CValueSet* set, int& birthMonth) const;
    Fract64 FieldValue(const CValueSet* set, int fieldId, int period) const;
    // The value of an item the document answers itself (period, page,
    // year...), none for the other items.
    std::optional<Fract64> DocumentField(const CRubrique* item, int period) const;
    // The memo's key of a sum, or of a check (selection 0) of all employees.
    CSumMemo::Key SumKey(const CRubrique* item, rub::FieldId fieldId, int period, int selection,
                         int mask) const;
    Fract64 SumOverPeriods(const CRubrique* item, rub::FieldId fieldId, const CValueSet* owner, int period,
                           int selection, int mask) const;
    bool AnyEmployeeNonZero(rub::FieldId fieldId, int period, int mask) const;
    // GetDocValue for a resolved item (null: a plain field).
    Fract64 DocValue(const CRubrique* item, rub::FieldId fieldId, const CValueSet* set, int period) const;
    Fract64 SumOver(const CRubrique* item, rub::FieldId fieldId, const CValueSet* owner, int period,
                    int selection, const std::vector<int32_t>& employeePages) const;
    // The employees of the document's group filter, by index: found once
    // while the sums are kept, so that a list printed for a group sums its
    // members instead of looking at the whole staff for every total.
    const std::vector<int>& FilterMembers() const;
    // The month bits of a mask: the quarter's for kMaskQuarter.
    uint32_t MonthBits(int mask) const;
    // The periods in use that a period mask names (not 0).
    std::vector<int> PeriodsOfMask(int mask, bool selectedOnly) const;
    // The print page of every employee in the run.
    std::vector<int32_t> EmployeePages() const;

    Parts m_parts;
    mutable CSumMemo m_sums;
    struct Members {
        int filter = 0;
        std::vector<int> indexes;
    };
    mutable std::optional<Members> m_members;
};
