#pragma once
// A payroll document as calculations see it, for the fuzz targets that
// evaluate: fixed answers for the year, periods, print run and language, a
// number format of the document's own, and reason codes that filters name;
// the period and holiday look-ups of the tests' document over real tables.
#include <cstdint>
#include <string>

#include "duzazore/calc/CCalcDocument.h"
#include "duzazore/calc/tests/FakeCalcDocument.h"
#include "duzazore/core/CValueFormat.h"

namespace fuzzinput {

class FuzzDocument : public calctest::FakeCalcDocument {
public:
    FuzzDocument() { InitValueFormat(m_format); }

    int GetYear() const override { return 2024; }
    int GetCurrentPeriod() const override { return 4; }
    int GetCurrentEmployee() const override { return 0; }
    int32_t GetToday() const override { return 45300; }
    int GetPeriodCount() const override { return 13; }
    bool GetAlwaysSave() const override { return m_alwaysSave; }
    void SetAlwaysSave(bool on) override { m_alwaysSave = on; }
    std::string GetFundName(int list, const std::string& ident) const override
    {
        return "Caisse " + std::to_string(list) + ident;
    }
    std::string GetTaxTableName(int index) const override { return "Bareme " + std::to_string(index); }

    int GetEmployeeIndex(const CValueSet* set) const override { return set == m_employee ? 0 : -1; }
    const CValueFormat* GetDefaultFormat() const override { return &m_format; }
    int GetLanguageIndex() const override { return 1; }
    int GetPrintPage() const override { return 2; }
    int GetPrintPageCount() const override { return 5; }
    int GetEmployeePage(int e) const override { return e + 1; }
    std::string GetPrintedGroupName() const override { return "Atelier"; }
    void GetPrintRange(int range, int32_t& first, int32_t& last) const override
    {
        first = 45292 + 31 * range;
        last = first + 30;
    }
    std::string GetPeriodName(int period) const override { return "P" + std::to_string(period + 1); }
    int GetPeriodCumulation(int period) const override { return period % 14; }
    const CalcReasonList* GetReasonCodes() const override { return &m_reasons; }

    void SetEmployee(const CValueSet* employee) { m_employee = employee; }

private:
    const CValueSet* m_employee = nullptr;
    CValueFormat m_format{};
    CalcReasonList m_reasons{"R0000001 premier", "R0000002 second"};
    bool m_alwaysSave = false;
};

}  // namespace fuzzinput
