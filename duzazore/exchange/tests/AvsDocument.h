#pragma once
// A payroll document of 2025 with the items the AVS file reads, the
// employer's data on the company and helpers for employees and salaries.
#include <string>

#include "duzazore/core/DayNumber.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/tests/NewDocumentTest.h"

namespace avstest {

using docbuild::AddItem;
using docbuild::Value;

struct AvsItem {
    uint16_t number;
    const char* ident;
    int genre;
    uint32_t type;
};

inline constexpr AvsItem kAvsItems[] = {
    {40, "EVMLPU4H", rub::kDonnee, rub::kModeAlpha},
    {41, "WV3LWYXT", rub::kDonnee, rub::kModeAlpha},
    {42, "DNAKVHE3", rub::kDonnee, rub::kModeAlpha},
    {43, "BMPB1A2T", rub::kDonnee, rub::kModeAlpha},
    {44, "KSUJHLHK", rub::kDonnee, rub::kModeAlpha},
    {45, "NJH4P21V", rub::kDonnee, rub::kModeNumerique},
    {46, "G2JXIIUK", rub::kIndemnite, rub::kModeNumerique},
    {47, "VXY46H1T", rub::kIndemnite, rub::kModeNumerique},
    {48, "LYOASE24", rub::kIndemnite, rub::kModeNumerique},
    {49, "AG2YJEW5", rub::kDonnee, rub::kModeAlpha},
    {50, "6UTPBWV6", rub::kDonnee, rub::kModeAlpha},
    {51, "1OIJPME5", rub::kDonnee, rub::kModeDate},
    {52, "AA4WHNKD", rub::kDonnee, rub::kModeDate},
    {53, "XM5PFRAL", rub::kDonnee, rub::kModeNumerique},
    {54, "41FELCLK", rub::kDonnee, rub::kModeAlpha},
    {55, "UTPTIEQH", rub::kDonnee, rub::kModeNumerique},
    {57, "VENTAVSD", rub::kDonnee, rub::kModeAlpha},
};

// The field of an item by its identifier (Valeur; E.Valeur for the
// company's data).
inline rub::FieldId Field(const char* ident)
{
    for (const AvsItem& item : kAvsItems)
        if (std::string(item.ident) == ident)
            return item.number <= 44 ? rub::MakeFieldId(item.number, rub::kEValeur) : Value(item.number);
    return 0;
}

class AvsDocumentTest : public NewDocumentTest {
protected:
    static constexpr uint16_t kNewAvsItem = 56;
    void SetUp() override
    {
        NewDocumentTest::SetUp();
        doc->SetYear(2025);
        for (const AvsItem& item : kAvsItems) {
            const uint32_t used = item.number <= 44 ? rub::kModeEValeurUsed : 0;
            AddItem(*doc, item.number, item.genre, item.type | used, item.ident)->SetIdent(item.ident);
        }
        AddItem(*doc, kNewAvsItem, rub::kDonnee, rub::kModeAlpha, "NOASSURE", rub::kSpecialNewAvs);
        doc->GetTable().BuildSpecialIndex();
        CValueSet& company = *doc->GetCompany();
        company.SetText("12.345.678", Field("EVMLPU4H"), -1, 0);
        company.SetText("B\xE9"
                        "dat & Fils SA",
                        Field("WV3LWYXT"), -1, 0);
        company.SetText("Rue du Lac 12\r\nCase postale 40", Field("DNAKVHE3"), -1, 0);
        company.SetText("2000", Field("BMPB1A2T"), -1, 0);
        company.SetText("Neuch\xE2tel", Field("KSUJHLHK"), -1, 0);
    }

    // Family allowances count when their item is a determinant of the gross.
    void CountAllowances()
    {
        doc->GetRubriqueTable()->FindById("G2JXIIUK")->SetDeterminantFor("|QQ2AXE6I|", -1);
    }

    // An employee with a 13-digit AVS number (as typed) and an old one.
    CValueSet* Employee(int number, const std::string& surname, const std::string& firstName,
                        const std::string& avs, const std::string& oldAvs = "123.45.678.901")
    {
        CValueSet* e = docbuild::AddEmployee(*doc, number, surname, firstName);
        e->SetText(avs, Value(kNewAvsItem), -1, 0);
        e->SetText(oldAvs, Field("6UTPBWV6"), -1, 0);
        return e;
    }
    static void Salary(CValueSet& e, int period, const Fract64& declared)
    {
        e.MarkSalary(period);
        e.SetValue(declared, Field("NJH4P21V"), period, 0);
    }
    static int32_t Day(int year, int month, int day)
    {
        int32_t n = 0;
        DateToDayNumber(year, month, day, n);
        return n;
    }
};

}  // namespace avstest
