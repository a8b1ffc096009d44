#pragma once
// A small payroll document for evaluation tests: an item table, the company,
// one group and one employee, and the test document.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "duzazore/calc/CCalcDocument.h"
#include "duzazore/calc/CCalcState.h"
#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/calc/EvaluateCalc.h"
#include "duzazore/calc/tests/FakeCalcDocument.h"
#include "duzazore/calc/tests/CalcTestItems.h"
#include "duzazore/core/CMessageJournal.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/Formatting.h"

namespace calctest {

// Evaluation results.
struct Result {
    int code = 0;
    int type = -1;
    Fract64 number;
    std::string text;
    int consumed = 0;
};

// A number as the default format writes it, "empty" for the empty value.
inline std::string ShowNumber(const Fract64& v)
{
    return v.Fast_IsNaN() ? std::string("empty") : FormatFract64(nullptr, v);
}

// The day number of a date, as a number result shows it and as a literal.
inline int32_t Day(int y, int m, int d)
{
    int32_t day = 0;
    EXPECT_EQ(DateToDayNumber(y, m, d, day), 0);
    return day;
}
inline std::string Shown(int32_t day)
{
    return ShowNumber(Fract64(day));
}
inline std::string DayText(int y, int m, int d)
{
    return std::to_string(Day(y, m, d));
}

// One row of a keyword table: the source, the result code and, when it is 0,
// the type and the number (as ShowNumber writes it) or, for an empty number
// text, the text.
struct KeywordCase {
    std::string source;
    int code;
    std::string number;
    int type;
    std::string text = std::string();
};

inline void CheckKeywordCase(const Result& r, const KeywordCase& c)
{
    EXPECT_EQ(r.code, c.code) << c.source;
    if (c.code != 0)
        return;
    EXPECT_EQ(r.type, c.type) << c.source;
    if (!c.number.empty()) {
        EXPECT_EQ(ShowNumber(r.number), c.number) << c.source;
    } else {
        EXPECT_EQ(r.text, c.text) << c.source;
    }
}

class CalcEval : public CalcItems {
protected:
    static constexpr uint32_t kAllOwners = rub::kModeEmployes | rub::kModeGroupes | rub::kModeEntreprise;

    void SetUp() override
    {
        CalcItems::SetUp();
        CStringPool::Get().Reset();
        CCalcul::ResetGlobalGeneration();
        CalcState().Reset();
        CMessageJournal::Instance().Reset();
        company = std::make_unique<CValueSet>(&table, &doc, nullptr);
        group = std::make_unique<CValueSet>(&table, &doc, company.get());
        employee = std::make_unique<CValueSet>(&table, &doc, company.get());
        employee->AttachToGroup(group.get());
        doc.employee = employee.get();
    }
    void TearDown() override
    {
        employee.reset();
        group.reset();
        company.reset();
        CalcState().Reset();
        CMessageJournal::Instance().Reset();
        CalcItems::TearDown();
    }

    // A datum for every owner, numeric unless other type bits are given.
    CRubrique* AddDatum(uint16_t number, const std::string& ident, const std::string& name,
                        uint32_t type = rub::kModeNumerique)
    {
        CRubrique* item = AddItem(number, ident, rub::kDonnee, name);
        item->SetModes(type | kAllOwners | rub::kModeValeurUsed);
        return item;
    }

    // The Valeur field of an item.
    static rub::FieldId Value(const CRubrique* item)
    {
        return rub::MakeFieldId(item->GetNumero(), rub::kValeur);
    }

    std::string Compile(const std::string& source)
    {
        std::string tokens;
        int errorPos = -1;
        EXPECT_EQ(1, CompileCalc(nullptr, &table, W(source), tokens, errorPos)) << source;
        return tokens;
    }

    Result EvalTokens(const std::string& tokens, int mode = kCalcEvaluate, int period = 3,
                      rub::FieldId field = 0, CValueSet* set = nullptr, int sex = 0)
    {
        Result r;
        r.code =
            EvaluateCalc(set != nullptr ? set : employee.get(), field, 0, nullptr, nullptr, tokens.c_str(),
                         r.type, r.number, r.text, r.consumed, mode, -1, period, sex, -1);
        return r;
    }
    Result Eval(const std::string& source, int mode = kCalcEvaluate)
    {
        return EvalTokens(Compile(source), mode);
    }

    static std::string Show(const Fract64& v) { return ShowNumber(v); }

    FakeCalcDocument doc;
    std::unique_ptr<CValueSet> company;
    std::unique_ptr<CValueSet> group;
    std::unique_ptr<CValueSet> employee;
};

}  // namespace calctest
