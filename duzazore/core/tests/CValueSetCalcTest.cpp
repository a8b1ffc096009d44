// Values that a calculation gives when they are read: "Temporaire" items,
// conditions and the labels of list items.
#include <memory>
#include <string>

#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/tests/RubriqueTestSupport.h"

using namespace rub;
using namespace rubtest;

namespace {

constexpr uint32_t kAllScopes = kModeEmployes | kModeGroupes | kModeEntreprise;
constexpr int kPeriod = 3;

std::string Ref(const std::string& ident, int k)
{
    return std::string(1, kCalcRefByte) + ident + char('0' + k);
}
std::string Kw(int code)
{
    return std::string{kCalcKeywordByte, char(code)};
}

class CValueSetCalcTest : public ValueSetFamilyTest {
protected:
    void SetUp() override
    {
        ValueSetFamilyTest::SetUp();
        a = Datum(1, "ITEMAAAA");
        b = Datum(2, "ITEMBBBB");
        MakeSets();
    }

    CRubrique* Datum(uint16_t number, const std::string& ident, uint32_t extra = kModeNumerique)
    {
        CRubrique* item = Add(number, kDonnee, kModeValeurUsed | kAllScopes | extra);
        item->SetIdent(ident);
        return item;
    }
    void SetCalc(CRubrique* item, int k, const std::string& tokens)
    {
        CCalcul* calc = nullptr;
        item->GetCalcul(MakeFieldId(item->GetNumero(), k), calc);
        ASSERT_NE(calc, nullptr);
        calc->SetText(tokens, &table);
    }
    std::string Read(const CRubrique* item, int k = kValeur)
    {
        Fract64 v;
        EXPECT_EQ(employee->GetValue(v, MakeFieldId(item->GetNumero(), k), kPeriod, -1), 1);
        return v.Fast_IsNaN() ? "empty" : FormatFract64(nullptr, v);
    }
    void Enter(const CRubrique* item, int value)
    {
        employee->SetValue(Fract64(value), MakeFieldId(item->GetNumero(), kValeur), kPeriod, 0);
    }

    CRubrique* a = nullptr;
    CRubrique* b = nullptr;
};

}  // namespace

TEST_F(CValueSetCalcTest, TemporaryItemIsComputedWhenRead)
{
    CRubrique* sum = Datum(3, "ITEMSUMM", kModeNumerique | kModeTemporaire);
    SetCalc(sum, kValeur, Ref("ITEMAAAA", 1) + Kw(kKwPlus) + Ref("ITEMBBBB", 1));
    Enter(a, 10);
    Enter(b, 5);
    EXPECT_EQ(Read(sum), "15.00");
    // Writing an input changes what the item reads.
    Enter(a, 20);
    EXPECT_EQ(Read(sum), "25.00");
    // The group's values are read the same way for the group.
    group->SetValue(Fract64(1), MakeFieldId(1, kValeur), kPeriod, 0);
    Fract64 v;
    group->GetValue(v, MakeFieldId(3, kValeur), kPeriod, -1);
    EXPECT_EQ(FormatFract64(nullptr, v), "1.00");
}

TEST_F(CValueSetCalcTest, CircularTemporaryItemsReadEmpty)
{
    CRubrique* x = Datum(3, "ITEMXXXX", kModeNumerique | kModeTemporaire);
    CRubrique* y = Datum(4, "ITEMYYYY", kModeNumerique | kModeTemporaire);
    SetCalc(x, kValeur, Ref("ITEMYYYY", 1) + Kw(kKwPlus) + "1");
    SetCalc(y, kValeur, Ref("ITEMXXXX", 1) + Kw(kKwPlus) + "1");
    EXPECT_EQ(Read(x), "empty");
    SetCalc(y, kValeur, Ref("ITEMYYYY", 1));  // itself
    EXPECT_EQ(Read(y), "empty");
}

TEST_F(CValueSetCalcTest, ConditionsAndListLabels)
{
    // "Caché selon calcul" as a number, "Obligatoire selon calcul" as a text.
    SetCalc(a, kCache, Ref("ITEMBBBB", 1) + Kw(kKwGreater) + "3");
    Enter(b, 5);
    EXPECT_EQ(Read(a, kCache), "1.00");
    Enter(b, 2);
    EXPECT_EQ(Read(a, kCache), "0.00");
    SetCalc(a, kObligatoire, "\"Requis\"");
    std::string text;
    EXPECT_EQ(employee->GetText(text, MakeFieldId(1, kObligatoire), kPeriod, -1), 1);
    EXPECT_EQ(text, "Requis");

    // A list item shows the label of its stored code in its computed list.
    CRubrique* list = Add(5, kDonnee, kModeValeurUsed | kAllScopes | kTypeListe);
    list->SetIdent("LISTLIST");
    SetCalc(list, kListe,
            "\"\xA6"
            "1\xA6Un\xA6"
            "2\xA6"
            "Deux\"");
    employee->SetValue(Fract64(2), MakeFieldId(5, kValeur), kPeriod, 0);
    EXPECT_EQ(employee->GetText(text, MakeFieldId(5, kValeur), kPeriod, -1), 0);
    EXPECT_EQ(text, "Deux");
    EXPECT_EQ(employee->GetText(text, MakeFieldId(5, kListe), kPeriod, -1), 1);
    EXPECT_EQ(text, "\xA6"
                    "1\xA6Un\xA6"
                    "2\xA6"
                    "Deux");

    // A typed label gives its code: exactly, in upper case, without accents.
    for (const char* typed : {"Un", "UN", "un"}) {
        EXPECT_EQ(employee->SetFromText(typed, MakeFieldId(5, kValeur), kPeriod, 0, false), 0);
        employee->GetText(text, MakeFieldId(5, kValeur), kPeriod, -1);
        EXPECT_EQ(text, "Un") << typed;
    }
    EXPECT_EQ(employee->SetFromText("2", MakeFieldId(5, kValeur), kPeriod, 0, false), 0);
    employee->GetText(text, MakeFieldId(5, kValeur), kPeriod, -1);
    EXPECT_EQ(text, "Deux");
}
