#pragma once
// The base of the payroll document tests: fresh program-wide state (the
// program's French texts, the string pool, the calculation generation, the
// item enumerations and the document context, new documents of 2024), put
// back after the test.
#include <gtest/gtest.h>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/document/CDocumentContext.h"

class PayrollStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLangState::Instance().Reset();
        LangInitModules();
        CStringPool::Get().Reset();
        CCalcul::ResetGlobalGeneration();
        CRubriqueTable::ResetEnumerations();
        CDocumentContext::Get().Reset();
        CDocumentContext::Get().defaultYear = 2024;
    }
    void TearDown() override
    {
        CDocumentContext::Get().Reset();
        CLangState::Instance().Reset();
    }
};
