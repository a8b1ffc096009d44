#pragma once
// The pieces the model's page layouts are made of: cells of an item's value
// or name, calculations, fixed texts in French and German, rules and bands.
// Positions are layout units (0.25 mm) from the paper's edge.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "duzazore/document/ModelPresentationLayout.h"
#include "duzazore/layout/CGraObject.h"
#include "duzazore/layout/LayoutRect.h"

class CGraList;
class CRubriqueTable;

namespace modellayout {

// The model's items that the pages' headings show: the company and the
// employee with address and AVS number.
inline constexpr const char* kCompanyName = "WV3LWYXT1";
inline constexpr const char* kCompanyAddress = "DNAKVHE31";
inline constexpr const char* kCompanyPostcode = "BMPB1A2T1";
inline constexpr const char* kCompanyTown = "KSUJHLHK1";
inline constexpr const char* kAddress = "ADRESEMP1";
inline constexpr const char* kPostcode = "NPAEMPLO1";
inline constexpr const char* kTown = "LOCALEMP1";
inline constexpr const char* kAvsNumber = "NOASSURE1";

// A text in French and German.
using LangPair = std::pair<std::string, std::string>;

// An object of that kind at r, without border or background, left-aligned.
CGraObject* Place(CGraList& list, int32_t kind, LayoutRect r);
// A cell of that kind showing the referenced field.
CGraObject* Cell(CGraList& list, int32_t kind, LayoutRect r, const std::string& ref);
// A money cell: the item's amount, right-aligned.
CGraObject* Amount(CGraList& list, LayoutRect r, const std::string& ref);
// A cell showing the item's name instead of a value.
CGraObject* Name(CGraList& list, LayoutRect r, const std::string& ref);
// A cell showing what a calculation gives; none, and null, when it does not
// compile.
CGraObject* Calculation(CGraList& list, LayoutRect r, const std::string& source, const CRubriqueTable& table,
                        int32_t alignment = CGraObject::kAlignLeft);
// A fixed text in French and German.
CGraObject* Text(CGraList& list, LayoutRect r, const LangPair& text);
// The object's font in bold, scale halves as high.
void Bold(CGraObject* object, int scale);
// The object's font num / den as high.
void Shrink(CGraObject* object, int num, int den);
// The presentation's name, bold and large.
void Title(CGraList& list, LayoutRect r);
void Rule(CGraList& list, int32_t y, int32_t left, int32_t right);
// The bands from the page header's height and the others'.
void SetBands(CGraList& list, int32_t header, int32_t secondHeader, int32_t body, int32_t footer,
              int32_t lastFooter);
// The source's fixed text of that key, empty when it gives none.
LangPair TextOf(const ModelPresentationSource& source, const std::string& key);

}  // namespace modellayout
