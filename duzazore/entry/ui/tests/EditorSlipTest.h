#pragma once
// The definitions editor's tests on the model's document with one employee
// paid in January: the editor's shared choices start afresh, and Value reads
// the employee's January amount of an item.
#include <gtest/gtest.h>

#include <string>

#include "duzazore/core/CValueSet.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/entry/CDefinitionsContext.h"

class EditorSlipTest : public ModelSlipTest {
protected:
    void SetUp() override
    {
        ModelSlipTest::SetUp();
        CDefinitionsContext::Get().Reset();
    }
    Fract64 Value(const std::string& ident, int subField = rub::kValeur) const
    {
        const CRubrique* item = doc->GetRubriqueTable()->FindById(ident);
        EXPECT_NE(item, nullptr) << ident;
        Fract64 v;
        if (item != nullptr)
            doc->GetEmployee(0)->GetValue(v, rub::MakeFieldId(item->GetNumero(), subField), 0, 0);
        return v;
    }
};
