#pragma once
// A payroll document in memory for the form's tests: the special items, a
// group, employees, and helpers that add items to tabs and compile
// calculations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/PayrollStateTest.h"
#include "testsupport/TestUi.h"

namespace entrytest {

constexpr uint32_t kEditable = rub::kModeValeurEdit | rub::kModeDetermEdit | rub::kModeQuantEdit |
                               rub::kModeEQuantEdit | rub::kModeEValeurEdit;

class EntryTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        doc = std::make_unique<CDuzazoreDoc>();
        doc->SetAccess(0, 1, true);
        docbuild::AddSpecialItems(*doc);
        for (CRubrique* item = doc->GetTable().GetFirst(); item; item = item->GetNext())
            item->ChangeModes(kEditable, kEditable);
        docbuild::AddGroup(*doc, 300, "(non group\xE9)");
    }
    void TearDown() override
    {
        // The copy refers to the document's items: it goes before them.
        set.reset();
        doc.reset();
        PayrollStateTest::TearDown();
    }

    static platform::ScriptedUi& Ui() { return norvale::testing::TestUi(); }

    // An editable item of the kind listed on the tab.
    CRubrique* AddItem(uint16_t number, int genre, uint32_t type, const std::string& name,
                       CEmplTab* tab = nullptr, int special = 0)
    {
        CRubrique* item = docbuild::AddItem(*doc, number, genre, type, name, special);
        item->ChangeModes(kEditable, kEditable);
        if (special != 0)
            doc->GetTable().BuildSpecialIndex();
        if (tab != nullptr)
            item->SetTabMembership(tab->GetId(), 1, false);
        return item;
    }
    std::string Compile(const std::string& source)
    {
        std::string tokens;
        int error = 0;
        EXPECT_EQ(CompileCalc(&doc->GetReasons(), &doc->GetTable(), source, tokens, error), 1) << source;
        return tokens;
    }
    CEmplTab* AddTab(CDuzazoreDoc::TabList list, int kind, const std::string& title, int minimum = 0)
    {
        std::unique_ptr<CEmplTab>& head = doc->TabListHead(list);
        CEmplTab* last = head.get();
        while (last != nullptr && last->GetNext() != nullptr)
            last = last->GetNext();
        CEmplTab* tab = CreateEmplTab(minimum, head, last);
        tab->SetRubKind(kind);
        tab->SetTitle(title);
        return tab;
    }

    std::unique_ptr<CDuzazoreDoc> doc;
    // A copy of an employee, for the forms that edit one.
    std::unique_ptr<CValueSet> set;
};

}  // namespace entrytest
