#pragma once
// A payroll document in memory for the tests of computing and maintaining
// its values: the program's French texts, the items of the special fields,
// items with compiled calculations, and short reads of what a set holds.
#include <memory>
#include <string>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/core/CDataBlock.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/tests/RubriqueTestSupport.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/PayrollStateTest.h"

namespace doccalc {

using rub::FieldId;

class DocumentCalcTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        doc = std::make_unique<CDuzazoreDoc>();
        docbuild::AddSpecialItems(*doc);
        // The salary lock, the posted mark and the salary date of a period.
        AddItem(11, rub::kDonnee, rub::kModeNumerique, "Bloque", rub::kSpecialSalaryLock)
            ->SetModes(rub::kModeNumerique | docbuild::kAllOwners | rub::kModeDetermUsed);
        AddItem(13, rub::kDonnee, rub::kModeDate, "Date du salaire", rub::kSpecialSalaryDate)
            ->SetModes(rub::kModeDate | docbuild::kAllOwners | rub::kModeDetermUsed);
        AddItem(12, rub::kDonnee, rub::kModeNumerique, "Comptabilise", rub::kSpecialPosted);
        doc->GetTable().BuildSpecialIndex();
    }
    void TearDown() override
    {
        doc.reset();
        PayrollStateTest::TearDown();
    }

    CRubrique* AddItem(uint16_t number, int genre, uint32_t type, const std::string& name, int special = 0)
    {
        CRubrique* item = docbuild::AddItem(*doc, number, genre, type, name, special);
        item->SetIdent("ITEM" + std::to_string(1000 + number));
        return item;
    }
    // The calculation of sub-field k, from source text (identifiers as
    // written in the program's calculations).
    void Define(CRubrique* item, int k, const std::string& source)
    {
        std::string tokens;
        int errorPos = -1;
        ASSERT_EQ(1, CompileCalc(nullptr, &doc->GetTable(), rubtest::W(source.c_str()), tokens, errorPos))
            << source;
        item->GetField(k)->calcul.SetText(tokens, &doc->GetTable());
    }
    static FieldId Id(const CRubrique* item, int k = rub::kValeur)
    {
        return rub::MakeFieldId(item->GetNumero(), k);
    }
    static std::string Show(const Fract64& v) { return v.IsNaN() ? "empty" : FormatFract64(nullptr, v); }
    // The set's stored value of a slot (computed or entered).
    static std::string Stored(const CValueSet& set, const CRubrique* item, int period, int mode,
                              int k = rub::kValeur)
    {
        Fract64 v;
        set.GetValueDirect(v, Id(item, k), period, mode);
        return Show(v);
    }
    static std::string Read(const CValueSet& set, FieldId id, int period)
    {
        Fract64 v;
        set.GetValue(v, id, period, 0);
        return Show(v);
    }

    std::unique_ptr<CDuzazoreDoc> doc;
};

}  // namespace doccalc
