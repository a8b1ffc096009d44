#pragma once
// The fixture of the presentation and print tests: a payroll document of
// 2024 with the items of the special fields and the default group, built
// in fresh program-wide state.
#include <gtest/gtest.h>

#include <memory>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/DocumentBuilder.h"

class PrintDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLangState::Instance().Reset();
        LangInitModules();
        CStringPool::Get().Reset();
        CRubriqueTable::ResetEnumerations();
        CDocumentContext::Get().Reset();
        CDocumentContext::Get().defaultYear = 2024;
        doc = std::make_unique<CDuzazoreDoc>();
        docbuild::AddSpecialItems(*doc);
        doc->EnsureUngroupedGroup();
    }
    void TearDown() override
    {
        doc.reset();
        CDocumentContext::Get().Reset();
        CLangState::Instance().Reset();
    }

    std::unique_ptr<CDuzazoreDoc> doc;
};
