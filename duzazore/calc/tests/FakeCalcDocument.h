#pragma once
// A payroll document for evaluation tests and the evaluation fuzzer: fixed
// answers for the selection and print state, and real period and holiday
// tables (a 13-period year 2024 and two holidays) behind the period and
// holiday look-ups.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "duzazore/calc/CCalcDocument.h"
#include "duzazore/core/CHolidayTable.h"
#include "duzazore/core/CPeriodTable.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/Formatting.h"

namespace calctest {

class FakeCalcDocument : public CCalcDocument {
public:
    FakeCalcDocument()
    {
        int32_t first = 0;
        DateToDayNumber(2024, 1, 1, first);
        periods.ResetPeriods(CPeriodTable::kThirteenMonths, first);
        AddHoliday("Nouvel an", 2024, 1, 1, 1);
        AddHoliday("Fête du travail", 2024, 5, 1, 0);
    }

    int GetYear() const override { return 2024; }
    int GetCurrentPeriod() const override { return 4; }
    int GetCurrentEmployee() const override { return 7; }
    int32_t GetToday() const override { return 45000; }
    int GetPeriodCount() const override { return periods.GetPeriodCount(); }
    bool GetAlwaysSave() const override { return alwaysSave; }
    void SetAlwaysSave(bool on) override { alwaysSave = on; }
    std::string GetFundName(int, const std::string&) const override { return std::string(); }
    std::string GetTaxTableName(int) const override { return std::string(); }

    int GetEmployeeIndex(const CValueSet* set) const override { return set == employee ? 2 : -1; }
    const CValueFormat* GetDefaultFormat() const override { return nullptr; }
    int GetLanguageIndex() const override { return language; }
    int GetPrintPage() const override { return 3; }
    int GetPrintPageCount() const override { return 9; }
    int GetEmployeePage(int e) const override { return 100 + e; }
    std::string GetPrintedGroupName() const override { return "Atelier"; }
    void GetPrintRange(int range, int32_t& first, int32_t& last) const override
    {
        first = 1000 * (range + 1);
        last = first + 30;
    }
    std::string GetPeriodName(int period) const override { return "P" + std::to_string(period + 1); }
    std::string GetTraceHeading(const CValueSet*, int period) const override { return GetPeriodName(period); }
    int GetPeriodCumulation(int period) const override { return period + 20; }
    const CalcReasonList* GetReasonCodes() const override { return nullptr; }

    int32_t GetPeriodFirstDay(int period) const override { return periods.GetRecord(Clamp(period)).firstDay; }
    int32_t GetPeriodLastDay(int period) const override
    {
        return periods.GetRecord(Clamp(period) + 1).firstDay - 1;
    }
    const CPeriode* GetPeriode(int period) const override
    {
        return period >= 0 && period < periods.GetPeriodCount() ? &periods.GetRecord(period) : nullptr;
    }
    std::string GetHolidayText(int n, int32_t from, int32_t to) const override
    {
        const int i = holidays.FindInRange(n, from, to);
        if (i < 0)
            return std::string();
        return FormatDayNumber(nullptr, holidays.Get(i).day) + "  " + holidays.Get(i).name;
    }
    int32_t GetHolidayDate(int n, int32_t from, int32_t to) const override
    {
        const int i = holidays.FindInRange(n, from, to);
        return i < 0 ? -1 : holidays.Get(i).day;
    }
    int GetHolidayValue(int n, int32_t from, int32_t to) const override
    {
        const int i = holidays.FindInRange(n, from, to);
        return i < 0 ? -1 : holidays.Get(i).paidByDefault;
    }

    int GetEmployeeCount() const override { return int(employees.size()); }
    CValueSet* GetEmployee(int index) const override
    {
        return index >= 0 && index < GetEmployeeCount() ? employees[size_t(index)] : nullptr;
    }
    int GetGroupFilter() const override { return groupFilter; }
    // Filter n passes the employee of index n.
    int MatchesGroupFilter(const CValueSet* set, int filter) const override
    {
        return filter < 0 || (filter < GetEmployeeCount() && employees[size_t(filter)] == set) ? 1 : 0;
    }
    uint64_t GetSelectedPeriods() const override { return selectedPeriods; }
    uint32_t GetQuarterMonthMask() const override { return quarterMask; }
    // Table n has the rate n + amount / 1000 and the options word 4 + n.
    Fract64 LookupImpotTariff(int n, const Fract64& amount, bool women) const override
    {
        return n <= taxTables ? Fract64(n + (women ? 50 : 0)) + amount / Fract64(1000) : Fract64();
    }
    int32_t GetImpotTableKind(int n) const override { return n <= taxTables ? 4 + n : 4; }
    Fract64 GetImpotTableAmount(int n) const override { return Fract64(n <= taxTables ? 170 + n : 0); }
    // The answers of the insurance and age services record their arguments.
    Fract64 GetInsuranceValue(const CValueSet*, const CRubrique&, int figure, int period, bool prorata,
                              const Fract64& salary) const override
    {
        return Fract64(figure * 1000 + period * 10 + (prorata ? 1 : 0)) +
               (salary.IsNaN() ? Fract64() : salary);
    }
    Fract64 GetAgeLimitFactor(const CValueSet*, int age, int period, bool countBirthMonth) const override
    {
        return Fract64(age * 1000 + period * 10 + (countBirthMonth ? 1 : 0));
    }
    int CountAvsMonths(const CValueSet*, int age, int lastPeriod, bool allPeriods) const override
    {
        return age * 1000 + lastPeriod * 10 + (allPeriods ? 1 : 0);
    }

    void AddHoliday(const std::string& name, int y, int m, int d, int paid)
    {
        CJourFerie h;
        h.name = name;
        DateToDayNumber(y, m, d, h.day);
        h.paidByDefault = paid;
        holidays.Append(h);
    }

    bool alwaysSave = true;
    int language = 0;
    const CValueSet* employee = nullptr;
    std::vector<CValueSet*> employees;
    int groupFilter = -1;
    uint64_t selectedPeriods = ~uint64_t(0);
    uint32_t quarterMask = 7;
    int taxTables = 2;  // tables 1 and 2 exist
    CPeriodTable periods;
    CHolidayTable holidays;

private:
    int Clamp(int period) const { return std::clamp(period, 0, std::max(0, periods.GetPeriodCount() - 1)); }
};

}  // namespace calctest
