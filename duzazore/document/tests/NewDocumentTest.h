#pragma once
// The fixture of the tests of a document's services, its presentations and
// its printing: a new payroll document of 2024 with the items of the special
// fields and the default group.
#include <memory>

#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/PayrollStateTest.h"

class NewDocumentTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        doc = std::make_unique<CDuzazoreDoc>();
        docbuild::AddSpecialItems(*doc);
        doc->EnsureUngroupedGroup();
    }
    void TearDown() override
    {
        doc.reset();
        PayrollStateTest::TearDown();
    }

    std::unique_ptr<CDuzazoreDoc> doc;
};
