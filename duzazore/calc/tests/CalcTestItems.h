#pragma once
// A small item table and the program's French texts for the tests of the
// calculation compiler and filters.
#include <gtest/gtest.h>

#include <string>

#include "duzazore/calc/CalcFilter.h"
#include "duzazore/calc/CalcToken.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "platform/Cp1252.h"

namespace calctest {

// Test texts are written in UTF-8; the program's texts are Windows-1252.
inline std::string W(const std::string& utf8)
{
    return platform::Utf8ToCp1252(utf8);
}

inline std::string Kw(int code)
{
    return std::string{kCalcKeywordByte, static_cast<char>(code)};
}
inline std::string Ref(const std::string& ident, int k)
{
    return std::string(1, kCalcRefByte) + ident + static_cast<char>('0' + k);
}

class CalcItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        LangInitModules();
        ASSERT_EQ(LangString(kCalcKeywordStringBase + kKwMin), "MIN") << "French table not found";
    }
    void TearDown() override { CLangState::Instance().Reset(); }

    CRubrique* AddItem(uint16_t number, const std::string& ident, int genre, const std::string& name,
                       uint32_t extraModes = 0)
    {
        CRubrique* item = new CRubrique(&table, number);
        item->SetIdent(ident);
        table.Remove(item);  // re-entered under its identifier
        table.Append(item);
        item->SetGenre(static_cast<int16_t>(genre));
        item->ChangeModes(0, extraModes);
        item->SetName(rub::MakeFieldId(number, rub::kValeur), W(name), 0);
        return item;
    }
    // A base item with its accumulation code per language ("AVS|AHV").
    CRubrique* AddBase(uint16_t number, const std::string& ident, const std::string& codes)
    {
        CRubrique* base = AddItem(number, ident, 8, "Base " + codes);
        base->SetDeterminantFor(codes, -1);
        return base;
    }

    CRubriqueTable table;
    CalcReasonList reasons{"RAISON01 Raison un", "RAISON02 Raison deux"};
};

}  // namespace calctest
