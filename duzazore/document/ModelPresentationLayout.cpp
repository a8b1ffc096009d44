// Page layouts of the model's presentations.
#include "duzazore/document/ModelPresentationLayout.h"

#include <memory>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/core/CValueFormat.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGraObject.h"

namespace {

// Layout units (0.25 mm) from the paper's edge.
constexpr int32_t kLeft = 80;  // the 20 mm margins
constexpr int32_t kRowHeight = 28;
// Where the pay slip's row conditions stand, in the left margin.
constexpr int32_t kConditionX = kLeft - 20;
constexpr int32_t kSeparator = CGraList::kSeparatorHeight;
// Identifiers of the model's items the pay slip's header shows.
const char* const kSurname = "NOMEMPLO1";
const char* const kFirstName = "PRENOMEM1";
// The printed period's name: the month of a day inside it.
const char* const kPeriodName = "NOMPERIODE(MOIS(DATEPERIODE(AUJOURDHUI())))";

CGraObject* Place(CGraList& list, int32_t kind, LayoutRect r)
{
    CGraObject* object = list.AddObject(std::make_unique<CGraObject>());
    object->SetKind(kind);
    object->SetPoints({r.left, r.top}, {r.right, r.bottom});
    object->GetAspect().left = object->GetAspect().right = CRectAspect::kNoBorder;
    object->GetAspect().top = object->GetAspect().bottom = CRectAspect::kNoBorder;
    object->GetAspect().flags = CRectAspect::kNoBackground;
    object->SetAlignment(CGraObject::kAlignLeft);
    return object;
}

CGraObject* Cell(CGraList& list, int32_t kind, LayoutRect r, const std::string& ref)
{
    CGraObject* cell = Place(list, kind, r);
    cell->SetReference(ref);
    return cell;
}

// A money cell: the item's amount, right-aligned.
CGraObject* Amount(CGraList& list, LayoutRect r, const std::string& ref)
{
    CGraObject* cell = Cell(list, CGraObject::kMoney, r, ref);
    cell->SetAlignment(CGraObject::kAlignRight);
    return cell;
}

// A cell showing the item's name instead of a value.
CGraObject* Name(CGraList& list, LayoutRect r, const std::string& ref)
{
    CGraObject* cell = Cell(list, CGraObject::kMoney, r, ref);
    CValueFormat format = cell->GetNumberFormat();
    format.showItemName = 1;
    cell->SetNumberFormat(format);
    return cell;
}

// A row printed only when the item has a value: without one, the row goes
// and the rows below move up.
void OnlyWithValue(CGraList& list, int32_t top, const std::string& ref)
{
    CGraObject* condition = list.AddObject(std::make_unique<CGraObject>());
    condition->SetKind(CGraObject::kCondLine);
    condition->SetPoints({kConditionX, top}, {kConditionX, top + kRowHeight});
    condition->SetReference(ref);
    condition->SetCompress(true);
}

void Title(CGraList& list, LayoutRect r)
{
    CGraObject* title = Place(list, CGraObject::kText, r);
    title->GetTextStr() = list.GetName();
    LogFont font = title->GetFont();
    font.height = font.height * 3 / 2;
    font.weight = 700;
    title->SetFont(font);
}

void Rule(CGraList& list, int32_t y, int32_t right)
{
    Place(list, CGraObject::kLine, {kLeft, y, right, y});
}

void SetBands(CGraList& list, int32_t header, int32_t secondHeader, int32_t body, int32_t footer,
              int32_t lastFooter)
{
    int32_t y = header;
    list.SetBand(0, y);
    for (int i = 1; i < CGraList::kBands; ++i) {
        const int32_t heights[] = {0, secondHeader, body, footer, lastFooter};
        y += kSeparator + heights[i];
        list.SetBand(i, y);
    }
}

void LayOutPaySlip(CGraList& list, const std::vector<std::string>& refs, const CRubriqueTable& table)
{
    const int32_t right = list.GetPageWidth() * 4 - kLeft;
    Title(list, {kLeft, 80, right, 130});
    Cell(list, CGraObject::kAlpha, {kLeft, 140, kLeft + 200, 180}, kSurname);
    Cell(list, CGraObject::kAlpha, {kLeft + 200, 140, kLeft + 400, 180}, kFirstName);
    CGraObject* month = Place(list, CGraObject::kCalc, {right - 240, 140, right, 180});
    month->SetAlignment(CGraObject::kAlignRight);
    std::string tokens;
    int errorPos = -1;
    CompileCalc(nullptr, &table, kPeriodName, tokens, errorPos);
    month->SetText(tokens);
    Rule(list, 190, right);
    const int32_t header = 200;
    int32_t y = header + kSeparator;
    for (const std::string& ref : refs) {
        OnlyWithValue(list, y, ref);
        Name(list, {kLeft, y, right - 200, y + kRowHeight}, ref);
        Amount(list, {right - 200, y, right, y + kRowHeight}, ref);
        y += kRowHeight;
    }
    SetBands(list, header, 0, kRowHeight * int32_t(refs.size()), 0, 0);
}

void LayOutSalaryList(CGraList& list, const std::vector<std::string>& refs)
{
    list.SetPageSize(297, 210);
    const int32_t right = list.GetPageWidth() * 4 - kLeft;
    const int32_t nameWidth = 200;
    const int32_t column = refs.empty() ? 0 : (right - kLeft - nameWidth) / int32_t(refs.size());
    const int32_t header = 140;
    const int32_t titles = 90;
    Title(list, {kLeft, 60, right, 110});
    const int32_t titleTop = header + kSeparator;
    const int32_t bodyTop = titleTop + titles + kSeparator;
    const int32_t totalsTop = bodyTop + kRowHeight + kSeparator + kSeparator;
    Cell(list, CGraObject::kAlpha, {kLeft, bodyTop, kLeft + nameWidth / 2, bodyTop + kRowHeight}, kSurname);
    Cell(list, CGraObject::kAlpha, {kLeft + nameWidth / 2, bodyTop, kLeft + nameWidth, bodyTop + kRowHeight},
         kFirstName);
    for (size_t i = 0; i < refs.size(); ++i) {
        const int32_t x = kLeft + nameWidth + column * int32_t(i);
        Name(list, {x, titleTop, x + column, titleTop + titles}, refs[i])
            ->SetAlignment(CGraObject::kAlignRight);
        Amount(list, {x, bodyTop, x + column, bodyTop + kRowHeight}, refs[i]);
        // The company's total over every employee.
        Amount(list, {x, totalsTop, x + column, totalsTop + kRowHeight}, refs[i])->SetEmployeeCumul(1);
    }
    Rule(list, bodyTop - 4, right);
    Rule(list, totalsTop - 2, right);
    SetBands(list, header, titles, kRowHeight, 0, kRowHeight + kSeparator);
}

}  // namespace

void LayOutModelPresentation(CGraList& list, const std::vector<std::string>& refs,
                             const CRubriqueTable& table)
{
    list.SetForPrinter(true);
    if (list.GetKind() == CGraList::kEmployeeList)
        LayOutSalaryList(list, refs);
    else
        LayOutPaySlip(list, refs, table);
}
