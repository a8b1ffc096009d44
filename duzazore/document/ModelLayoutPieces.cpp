// The pieces the model's page layouts are made of.
#include "duzazore/document/ModelLayoutPieces.h"

#include <memory>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/core/CValueFormat.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGraObject.h"

namespace modellayout {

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

// A cell showing what a calculation gives; none, and null, when it does
// not compile (the header's fixed calculations name items a small source
// may lack).
CGraObject* Calculation(CGraList& list, LayoutRect r, const std::string& source, const CRubriqueTable& table,
                        int32_t alignment)
{
    std::string tokens;
    int errorPos = -1;
    if (CompileCalc(nullptr, &table, source, tokens, errorPos) == 0)
        return nullptr;
    CGraObject* cell = Place(list, CGraObject::kCalc, r);
    cell->SetText(tokens);
    cell->SetAlignment(alignment);
    return cell;
}

// A fixed text in French and German.
CGraObject* Text(CGraList& list, LayoutRect r, const LangPair& text)
{
    CGraObject* object = Place(list, CGraObject::kText, r);
    object->GetTextStr().SetText(text.first, 0, 0);
    object->GetTextStr().SetText(text.second, 0, 1);
    return object;
}

void Bold(CGraObject* object, int scale)
{
    LogFont font = object->GetFont();
    font.height = font.height * scale / 2;
    font.weight = 700;
    object->SetFont(font);
}

void Shrink(CGraObject* object, int num, int den)
{
    LogFont font = object->GetFont();
    font.height = font.height * num / den;
    object->SetFont(font);
}

void Title(CGraList& list, LayoutRect r)
{
    CGraObject* title = Place(list, CGraObject::kText, r);
    title->GetTextStr() = list.GetName();
    Bold(title, 3);
}

void Rule(CGraList& list, int32_t y, int32_t left, int32_t right)
{
    Place(list, CGraObject::kLine, {left, y, right, y});
}

void SetBands(CGraList& list, int32_t header, int32_t secondHeader, int32_t body, int32_t footer,
              int32_t lastFooter)
{
    int32_t y = header;
    list.SetBand(0, y);
    for (int i = 1; i < CGraList::kBands; ++i) {
        const int32_t heights[] = {0, secondHeader, body, footer, lastFooter};
        y += CGraList::kSeparatorHeight + heights[i];
        list.SetBand(i, y);
    }
}

LangPair TextOf(const ModelPresentationSource& source, const std::string& key)
{
    const auto found = source.texts.find(key);
    return found != source.texts.end() ? found->second : LangPair();
}

}  // namespace modellayout
