#pragma once
// A payroll document opened from the built model, with one employee paid
// 6,000.00 a month and January computed, for the printing tests.
#include <gtest/gtest.h>

#include <memory>

#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/PayrollStateTest.h"
#include "duzazore/layout/CGraList.h"
#include "platform/SpecialFolders.h"

class ModelSlipTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        doc = std::make_unique<CDuzazoreDoc>();
        ASSERT_TRUE(doc->LoadFile(platform::ProgramFolder() + "/MODELE6.SAL6"));
        doc->SetYear(2025);
        doc->GetPeriods().ShiftPeriodsToYear(2025);
        doc->EnsureUngroupedGroup();
        CValueSet* employee = docbuild::AddEmployee(*doc, 1, "Muller", "Anne");
        const CRubrique* salary = doc->GetRubriqueTable()->FindById("SALMENSD");
        ASSERT_NE(salary, nullptr);
        employee->SetValue(Fract64(6000), rub::MakeFieldId(salary->GetNumero(), rub::kValeur), -1, 0);
        EnterMore(*employee);
        ASSERT_EQ(employee->Calculate(0, rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase,
                                      CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
                  1);
        doc->SetCurrentEmployeePeriod(0, 0);
    }
    void TearDown() override
    {
        doc.reset();
        PayrollStateTest::TearDown();
    }
    // Values a test enters before January is computed.
    virtual void EnterMore(CValueSet&) { }
    // The model's pay slip.
    int PaySlipSlot() const
    {
        for (int slot = 0; slot < CDuzazoreDoc::kPresentationSlots; ++slot) {
            const CGraList* list = doc->GetPresentation(slot);
            if (list != nullptr && list->GetKind() == CGraList::kEachEmployee)
                return slot;
        }
        return -1;
    }
    // The slot of the presentation of that ident, -1 none.
    int Slot(const char* ident) const
    {
        for (int slot = 0; slot < CDuzazoreDoc::kPresentationSlots; ++slot) {
            const CGraList* list = doc->GetPresentation(slot);
            if (list != nullptr && list->GetIdent() == ident)
                return slot;
        }
        return -1;
    }

    std::unique_ptr<CDuzazoreDoc> doc;
};
