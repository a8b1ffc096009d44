#pragma once
// The base of the tests of pay slips computed with the model's items: the
// model built from its source folder into a document of 2025 with one
// employee, and short ways to enter, compute and read the employee's fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CModelSource.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/PayrollStateTest.h"
#include "testsupport/TestData.h"

// The model's source, reached from the module's tests folder (its data
// folder need not exist).
inline const std::string kModelSourceFolder =
    std::string(kTestDataFolder).substr(0, std::string(kTestDataFolder).rfind('/')) +
    "/../../../resources/salaires/model";

// An amount in centimes.
inline Fract64 Chf(int64_t centimes)
{
    return Fract64(centimes, 2);
}

class ModelEmployeeTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        CModelSource source;
        ASSERT_TRUE(source.ReadFolder(kModelSourceFolder) && source.Build(m_doc));
        m_doc.SetYear(2025);
        m_doc.GetPeriods().ShiftPeriodsToYear(2025);
        m_doc.EnsureUngroupedGroup();
        m_employee = docbuild::AddEmployee(m_doc, 1, "Muller", "Anne");
    }
    rub::FieldId Field(const char* ident, int k = rub::kValeur) const
    {
        return rub::MakeFieldId(m_doc.GetRubriqueTable()->FindById(ident)->GetNumero(), k);
    }
    void Enter(const char* ident, int64_t value, int period = -1, int k = rub::kValeur)
    {
        m_employee->SetValue(Fract64(value), Field(ident, k), period, 0);
    }
    void EnterDate(const char* ident, int year, int month, int day)
    {
        int32_t date = 0;
        ASSERT_EQ(DateToDayNumber(year, month, day, date), 0);
        m_employee->SetValue(Fract64(date), Field(ident), -1, 0);
    }
    void Compute(int period)
    {
        EXPECT_EQ(m_employee->Calculate(period, rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase,
                                        CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
                  1);
    }
    Fract64 Read(const char* ident, int period, int k = rub::kValeur) const
    {
        Fract64 v;
        m_employee->GetValue(v, Field(ident, k), period, 0);
        return v;
    }

    CDuzazoreDoc m_doc;
    CValueSet* m_employee = nullptr;
};
