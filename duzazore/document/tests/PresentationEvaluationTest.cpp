// Presentations evaluated with a payroll document's values: cells and
// calculations, the zones of empty conditional lines, and computed lists
// repeated once per salary item.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/core/CValueFormat.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/tests/NewDocumentTest.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGraObject.h"

namespace {

using docbuild::AddEmployee;
using docbuild::AddItem;
using docbuild::Value;

class PresentationEvaluationTest : public NewDocumentTest {
protected:
    void SetUp() override
    {
        NewDocumentTest::SetUp();
        for (uint16_t n = 20; n < 24; ++n)
            AddItem(*doc, n, rub::kIndemnite, rub::kModeNumerique, "Prime " + std::to_string(n))
                ->SetIdent("PRIME" + std::to_string(n) + "X");
        employee = AddEmployee(*doc, 1, "Muller", "Anne");
        NewList();
    }
    // An each-employee presentation: header to 100, body from 110 to 800,
    // footers below.
    void NewList()
    {
        owned = std::make_unique<CGraList>();
        owned->SetDocument(doc.get());
        owned->SetKindAndPeriod(CGraList::kEachEmployee, CGraList::kMonth);
        const int32_t bands[] = {50, 100, 800, 900, 1000};
        for (int i = 0; i < CGraList::kBands; ++i)
            owned->SetBand(i, bands[i]);
    }

    CGraObject* Place(int32_t kind, int32_t top, int32_t bottom, const std::string& ref = {})
    {
        CGraObject* object = list().AddObject(std::make_unique<CGraObject>());
        object->SetKind(kind);
        object->SetPoints({100, top}, {kind == CGraObject::kCondLine ? 100 : 400, bottom});
        object->SetReference(ref);
        return object;
    }
    CGraObject* PlaceCalc(int32_t kind, int32_t top, int32_t bottom, const std::string& source)
    {
        CGraObject* object = Place(kind, top, bottom);
        std::string tokens;
        int errorPos = -1;
        EXPECT_EQ(1, CompileCalc(nullptr, &doc->GetTable(), source, tokens, errorPos)) << source;
        object->SetText(tokens);
        return object;
    }
    void Pay(uint16_t item, int period, int amount)
    {
        employee->MarkSalary(period);
        employee->SetValue(Fract64(amount), Value(item), period, 0);
    }

    CValueSet* employee = nullptr;
    std::unique_ptr<CGraList> owned;
    CGraList& list() { return *owned; }
};

TEST_F(PresentationEvaluationTest, EmptyConditionalLineTakesItsZoneOut)
{
    for (const bool compress : {true, false}) {
        SCOPED_TRACE(compress);
        NewList();
        CGraObject* zone = PlaceCalc(CGraObject::kCondLine, 300, 340, "0");
        zone->SetCompress(compress);
        CGraObject* inside = Place(CGraObject::kMoney, 310, 330, "PRIME20X1");
        CGraObject* below = Place(CGraObject::kMoney, 380, 420, "PRIME20X1");
        list().SetPrintMode(true);
        list().Evaluate(nullptr, doc->GetDefaultFormat(), employee, 0, CGraList::kInitAll);
        list().ComputeCollapse();
        // Compressed, what lies 40 below the zone's bottom prints 40 below its top.
        EXPECT_EQ(below->GetPrintRect().top, compress ? 340 : 380);
        EXPECT_FALSE(below->IsCollapsed());
        EXPECT_TRUE(inside->IsCollapsed());
        EXPECT_EQ(list().GetCollapsedBodyHeight(), 690 - (compress ? 40 : 0));
        EXPECT_EQ(list().ExpandY(340), compress ? 380 : 340);
    }
}

TEST_F(PresentationEvaluationTest, ConditionalLineWithAValueStays)
{
    PlaceCalc(CGraObject::kCondLine, 300, 340, "5")->SetCompress(true);
    CGraObject* below = Place(CGraObject::kMoney, 380, 420, "PRIME20X1");
    Pay(20, 0, 150);
    list().SetPrintMode(true);
    list().Evaluate(nullptr, doc->GetDefaultFormat(), employee, 0, CGraList::kInitAll);
    list().ComputeCollapse();
    EXPECT_EQ(below->GetValueText(), "150.00");
    EXPECT_EQ(below->GetPrintRect().top, 380);
}

TEST_F(PresentationEvaluationTest, ConditionalLineOfAnItemKeepsItsRowOnlyWithAValue)
{
    struct Case {
        const char* name;
        int amount;  // negative: nothing entered
        int32_t belowTop;
    };
    for (const Case c : {Case{"nothing", -1, 300}, Case{"zero", 0, 300}, Case{"amount", 150, 340}}) {
        SCOPED_TRACE(c.name);
        NewList();
        Place(CGraObject::kCondLine, 300, 340, "PRIME20X1")->SetCompress(true);
        CGraObject* row = Place(CGraObject::kMoney, 300, 340, "PRIME20X1");
        CGraObject* below = Place(CGraObject::kMoney, 340, 380, "PRIME21X1");
        employee->MarkSalary(0);
        if (c.amount >= 0)
            employee->SetValue(Fract64(c.amount), Value(20), 0, 0);
        list().SetPrintMode(true);
        list().Evaluate(nullptr, doc->GetDefaultFormat(), employee, 0, CGraList::kInitBodyOnly);
        list().ComputeCollapse();
        EXPECT_EQ(row->IsCollapsed(), c.amount <= 0);
        EXPECT_EQ(below->GetPrintRect().top, c.belowTop);
    }
}

TEST_F(PresentationEvaluationTest, DeductionBelowZeroWhenItsCellAsksForIt)
{
    AddItem(*doc, 30, rub::kDeduction, rub::kModeNumerique, "AVS")->SetIdent("DEDAVSXX");
    employee->MarkSalary(0);
    employee->SetValue(Fract64(318), Value(30), 0, 0);
    CGraObject* plain = Place(CGraObject::kMoney, 300, 340, "DEDAVSXX1");
    CGraObject* negative = Place(CGraObject::kMoney, 340, 380, "DEDAVSXX1");
    CValueFormat format = negative->GetNumberFormat();
    format.deductionNegative = 1;
    negative->SetNumberFormat(format);
    list().Evaluate(nullptr, doc->GetDefaultFormat(), employee, 0, CGraList::kInitAll);
    EXPECT_EQ(plain->GetValueText(), "318.00");
    EXPECT_EQ(negative->GetValueText(), "-318.00");
}

TEST_F(PresentationEvaluationTest, HeaderCalculationsWaitForTheInitModes)
{
    CGraObject* header = PlaceCalc(CGraObject::kCalc, 20, 40, "1+1");
    CGraObject* body = PlaceCalc(CGraObject::kCalc, 200, 240, "2+2");
    CGraObject* failing = PlaceCalc(CGraObject::kCalc, 300, 340, "1/0");
    header->SetValueText("avant");
    list().Evaluate(nullptr, doc->GetDefaultFormat(), employee, 0, CGraList::kInitBodyOnly);
    EXPECT_EQ(header->GetValueText(), "avant");
    EXPECT_EQ(body->GetValueText(), "4.00");
    EXPECT_EQ(failing->GetValueText(), LangString(41040));
    list().Evaluate(nullptr, doc->GetDefaultFormat(), employee, 0, CGraList::kInitAll);
    EXPECT_EQ(header->GetValueText(), "2.00");
}

TEST_F(PresentationEvaluationTest, ListRowRepeatsPerItemWithAValue)
{
    // Indemnities (mask 2), their Valeur (sub-field 1).
    const std::string listRef{'\x02', '\x01'};
    CGraObject* cell = Place(CGraObject::kMoney, 300, 340, listRef);
    CGraObject* below = Place(CGraObject::kMoney, 400, 440, "PRIME20X1");
    Pay(20, 0, 100);
    Pay(21, 0, 0);  // zero: no row
    Pay(22, 0, 300);
    Pay(23, 0, 400);
    list().ExpandLists(employee, 0);
    std::vector<std::string> refs;
    for (const auto& object : list().GetObjectList()) {
        if (object->GetListNumber() == 1)
            refs.push_back(object->GetReference() + "@" + std::to_string(object->GetRect(false, false).top));
    }
    EXPECT_EQ(refs, (std::vector<std::string>{"PRIME20X1  @300", "PRIME22X1  @340", "PRIME23X1  @380"}));
    EXPECT_EQ(cell->GetReference(), "PRIME20X1  ");
    // Two rows added: what lies below moves down by two row heights.
    EXPECT_EQ(below->GetRect(false, false).top, 480);
    EXPECT_EQ(list().GetBand(2), 880);
    list().Evaluate(nullptr, doc->GetDefaultFormat(), employee, 0, CGraList::kInitAll);
    EXPECT_EQ(list().GetObjectList().back()->GetValueText(), "400.00");
}

// A statement's line written for an item (a conditional line on it) keeps
// the item out of a list in the same band; a line in another band does not.
TEST_F(PresentationEvaluationTest, ListLeavesTheItemsWithALineOfTheirOwnInItsBand)
{
    Place(CGraObject::kMoney, 300, 340, std::string{'\x02', '\x01'});
    Place(CGraObject::kCondLine, 200, 240, "PRIME20X1");  // body: a line of its own
    Place(CGraObject::kCondLine, 60, 90, "PRIME22X1");    // second header
    Place(CGraObject::kMoney, 400, 440, "PRIME23X1");     // a cell, no line
    for (const uint16_t n : {20, 22, 23})
        Pay(n, 0, 100);
    list().ExpandLists(employee, 0);
    std::vector<std::string> refs;
    for (const auto& object : list().GetObjectList()) {
        if (object->GetListNumber() == 1)
            refs.push_back(object->GetReference());
    }
    EXPECT_EQ(refs, (std::vector<std::string>{"PRIME22X1  ", "PRIME23X1  "}));
}

TEST_F(PresentationEvaluationTest, ListWithoutItemsPrintsItsRowEmpty)
{
    CGraObject* cell = Place(CGraObject::kMoney, 300, 340, std::string{'\x02', '\x01'});
    CGraObject* below = Place(CGraObject::kMoney, 400, 440, "PRIME20X1");
    list().ExpandLists(employee, 0);
    EXPECT_EQ(cell->GetReference(), "   ");
    EXPECT_EQ(below->GetRect(false, false).top, 400);
    list().Evaluate(nullptr, doc->GetDefaultFormat(), employee, 0, CGraList::kInitAll);
    EXPECT_EQ(cell->GetValueText(), "");
}

TEST_F(PresentationEvaluationTest, YearlyPresentationReadsThePeriodOfTheYear)
{
    list().SetKindAndPeriod(CGraList::kEachEmployee, CGraList::kYear);
    CGraObject* cell = Place(CGraObject::kMoney, 300, 340, "PRIME20X1");
    Pay(20, 2, 100);
    Pay(20, CGraList::kYearPeriod, 1200);
    list().Evaluate(nullptr, doc->GetDefaultFormat(), employee, 2, CGraList::kInitAll);
    EXPECT_EQ(cell->GetValueText(), "1'200.00");
}

TEST_F(PresentationEvaluationTest, ImagesAreLookedForInTheDocumentsFolder)
{
    doc->SetPathName("/data/paie/2025.sal6");
    EXPECT_EQ(doc->GetImagePath("logo.bmp"), "/data/paie/logo.bmp");
    EXPECT_EQ(doc->GetImagePath("images\\logo.bmp"), "/data/paie/images/logo.bmp");
    EXPECT_EQ(doc->GetImagePath("/srv/logo.bmp"), "/srv/logo.bmp");
    // A drive or a server names no place here.
    EXPECT_EQ(doc->GetImagePath("C:\\Logos\\logo.bmp"), "/data/paie/logo.bmp");
    EXPECT_EQ(doc->GetImagePath("\\\\serveur\\logo.bmp"), "/data/paie/logo.bmp");
}

}  // namespace
