// Operators, literals, typing and empty values of the expression evaluator.
#include "duzazore/calc/CalcEvaluator.h"

#include <gtest/gtest.h>

#include <string>

#include "duzazore/calc/tests/CalcEvalSupport.h"
#include "duzazore/core/CDateAspect.h"
#include "duzazore/core/CRubValue.h"

namespace {

using calctest::Kw;
using calctest::Result;

class CalcEvaluatorTest : public calctest::CalcEval { };

TEST(CalcResultTest, NamesAndStops)
{
    EXPECT_EQ(CalcResultName(kCalcOk), "ok (0)");
    EXPECT_EQ(CalcResultName(kCalcNoDigits), "no digits (2)");
    EXPECT_EQ(CalcResultName(kCalcMsgCircular), "message 41003");
    EXPECT_EQ(CalcResultName(kCalcMsgMissingArg | kCalcNameKeyword), "message 41016 + name keyword");
    EXPECT_EQ(CalcResultName(7), "unknown (7)");
    for (const int code : {kCalcOk, kCalcFailed})
        EXPECT_FALSE(CalcStops(code)) << CalcResultName(code);
    for (const int code : {kCalcNoDigits, kCalcMsgCircular, kCalcMsgMissingArg | kCalcNameKeyword})
        EXPECT_TRUE(CalcStops(code)) << CalcResultName(code);
}

struct Case {
    const char* source;
    int code;
    const char* number;  // as FormatFract64 writes it, "empty", or null when not checked
    int type;
};

void Check(const Result& r, const Case& c)
{
    EXPECT_EQ(r.code, c.code) << c.source;
    if (c.code == 0 && c.number != nullptr) {
        EXPECT_EQ(calctest::ShowNumber(r.number), c.number) << c.source;
        EXPECT_EQ(r.type, c.type) << c.source;
    }
}

TEST_F(CalcEvaluatorTest, OperatorsPrecedenceAndPercent)
{
    const Case cases[] = {
        {"2+3*4", 0, "14.00", kCalcTypeNumber},
        {"(2+3)*4", 0, "20.00", kCalcTypeNumber},
        {"10-2-3", 0, "5.00", kCalcTypeNumber},
        {"7/2", 0, "3.50", kCalcTypeNumber},
        {"-3+5", 0, "2.00", kCalcTypeNumber},
        {"2*-3", 0, "-6.00", kCalcTypeNumber},
        {" 1.5 + 1 ", 0, "2.50", kCalcTypeNumber},
        {"200+10%", 0, "220.00", kCalcTypeNumber},
        {"200-10%", 0, "180.00", kCalcTypeNumber},
        {"200*10%", 0, "20.00", kCalcTypeNumber},
        {"50/10%", 0, "500.00", kCalcTypeNumber},
        {"3<5", 0, "1.00", kCalcTypeNumber},
        {"5<3<1", 0, "1.00", kCalcTypeNumber},  // (5<3) gives 0, and 0<1
        {"2+2=4", 0, "1.00", kCalcTypeNumber},
        {"3<>3", 0, "0.00", kCalcTypeNumber},
        {"7 // comment\n", 0, "7.00", kCalcTypeNumber},
        // refusals
        {"10%", 1, nullptr, 0},         // a lone percent is left over
        {"200 + 10 %", 1, nullptr, 0},  // a blank before the percent sign
        {"1 2", 1, nullptr, 0},         // the second number is left over
        {"(1+2", 1, nullptr, 0},        // missing closing parenthesis
        {"1/0", 1, nullptr, 0},         // division by zero
        {"1.2.3", 1, nullptr, 0},       // characters left over in the literal
        {".", 2, nullptr, 0},           // no digit
        {"\"abc", 1, nullptr, 0},       // unterminated string
    };
    for (const Case& c : cases)
        Check(Eval(c.source), c);

    // A missing operand names the enclosing keyword (bit 31).
    for (const char* source : {"", "2+", "--5", "3*()"}) {
        EXPECT_EQ(Eval(source).code, kCalcMsgMissingArg | kCalcNameKeyword) << source;
    }
}

TEST_F(CalcEvaluatorTest, ConsumedLengthAndLiteralLimit)
{
    const std::string tokens = Compile("1+2  ");
    const Result r = EvalTokens(tokens);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.consumed, 4);  // "1", the "+" token, "2": the blanks after it do not count

    const Result longest = Eval(std::string(58, '0') + "7");
    EXPECT_EQ(longest.code, 0);
    EXPECT_EQ(Show(longest.number), "7.00");
    EXPECT_EQ(Eval(std::string(59, '0') + "7").code, 1);  // refused, never read past its buffer
}

TEST_F(CalcEvaluatorTest, DivisionByZeroOnlyCountsWhenEvaluating)
{
    EXPECT_EQ(Eval("1/0", kCalcCheck).code, 0);
    EXPECT_EQ(Eval("1/0", kCalcEvaluate).code, 1);
    // An operation's failure does not stop its level; a later error above 1 does.
    EXPECT_EQ(Eval("1/0+2").code, 1);
    EXPECT_EQ(Eval("1/0+\"a\"").code, kCalcMsgNotNumeric);
}

TEST_F(CalcEvaluatorTest, EmptyValues)
{
    AddDatum(1, "VIDEAAAA", "Vide");
    AddDatum(2, "CINQAAAA", "Cinq");
    employee->SetValue(Fract64(5), rub::MakeFieldId(2, rub::kValeur), -1, 0);
    const std::string e = "@Donnée:Vide";
    const Case cases[] = {
        {"@Donnée:Cinq", 0, "5.00", kCalcTypeNumber},
        {"@Donnée:Vide + 5", 0, "5.00", kCalcTypeNumber},
        {"5 + @Donnée:Vide", 0, "5.00", kCalcTypeNumber},
        {"@Donnée:Vide - 5", 0, "-5.00", kCalcTypeNumber},
        {"5 - @Donnée:Vide", 0, "5.00", kCalcTypeNumber},
        {"@Donnée:Vide * 5", 0, "empty", kCalcTypeNumber},
        {"5 / @Donnée:Vide", 0, "empty", kCalcTypeNumber},
        {"@Donnée:Vide + @Donnée:Vide", 0, "empty", kCalcTypeNumber},
        {"-@Donnée:Vide", 0, "empty", kCalcTypeNumber},
        {"@Donnée:Vide = 0", 0, "1.00", kCalcTypeNumber},
        {"@Donnée:Vide < 1", 0, "1.00", kCalcTypeNumber},
        {"@Donnée:Vide * 5 + 1", 0, "1.00", kCalcTypeNumber},
    };
    for (const Case& c : cases)
        Check(Eval(c.source), c);
    // The empty marker of the text never leaves the evaluation.
    EXPECT_EQ(Eval(e + " * 5").text, "");
}

TEST_F(CalcEvaluatorTest, DatesAndTimes)
{
    AddDatum(1, "DEBUTAAA", "Debut", rub::kModeDate);
    AddDatum(2, "FINAAAAA", "Fin", rub::kModeDate);
    employee->SetValue(Fract64(45000), rub::MakeFieldId(1, rub::kValeur), -1, 0);
    employee->SetValue(Fract64(45031), rub::MakeFieldId(2, rub::kValeur), -1, 0);
    const Case cases[] = {
        {"@Donnée:Fin - @Donnée:Debut", 0, "31.00", kCalcTypeCount},
        {"@Donnée:Debut + 30", 0, "45'030.00", kCalcTypeDate},
        {"30 + @Donnée:Debut", 0, "45'030.00", kCalcTypeDate},
        {"@Donnée:Fin - 1", 0, "45'030.00", kCalcTypeDate},
        {"@Donnée:Debut < @Donnée:Fin", 0, "1.00", kCalcTypeCount},
    };
    for (const Case& c : cases)
        Check(Eval(c.source), c);
}

TEST_F(CalcEvaluatorTest, TextsAndKinds)
{
    AddDatum(1, "TEXTEAAA", "Texte", rub::kModeAlpha);
    employee->SetText("12", rub::MakeFieldId(1, rub::kValeur), -1, 0);
    const Case cases[] = {
        {"\"B\" < \"a\"", 0, "1.00", kCalcTypeCount},  // bytes: capitals sort first
        {"\"abc\" < \"abd\"", 0, "1.00", kCalcTypeCount},
        {"\"abc\" = \"ABC\"", 0, "0.00", kCalcTypeCount},
        {"\"a\" - \"b\"", 1, nullptr, 0},
        {"\"a\" * 2", kCalcMsgNotText, nullptr, 0},
        {"2 * \"a\"", kCalcMsgNotNumeric, nullptr, 0},
        {"1 = \"1\"", kCalcMsgNotNumeric, nullptr, 0},
        {"@Donnée:Texte = 12", kCalcMsgNotText, nullptr, 0},
        // a text item on the right of a number is read as a number
        {"12 = @Donnée:Texte", 0, nullptr, 0},
        {"5 + @Donnée:Texte", 0, nullptr, 0},
    };
    for (const Case& c : cases)
        Check(Eval(c.source), c);

    Result r = Eval("\"a\" + \"b\" + @Donnée:Texte");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.type, kCalcTypeText);
    EXPECT_EQ(r.text, "ab12");
}

TEST_F(CalcEvaluatorTest, StringLiterals)
{
    struct Lit {
        const char* source;
        int language;
        const char* text;
    };
    const Lit cases[] = {
        {R"("say ""hi""")", 0, "say \"hi\""},
        {R"("a\tb\\n\q")", 0, "a\tb\\n\\q"},
        {R"("{F:Salaire}{D:Lohn}")", 0, "Salaire"},
        {R"("{F:Salaire}{D:Lohn}")", 1, "Lohn"},
        {R"("Total {D:brutto} CHF")", 0, "Total  CHF"},
        {R"("{F:a {b} c}")", 0, "a {b} c"},  // braces inside a block are counted
        {R"("{F:un}{D:zwei")", 1, "zwei"},   // an open block is replaced by the next
        {R"("{x}")", 0, "{x}"},              // braces outside blocks are characters
    };
    for (const Lit& c : cases) {
        doc.language = c.language;
        const Result r = Eval(c.source);
        EXPECT_EQ(r.code, 0) << c.source;
        EXPECT_EQ(r.type, kCalcTypeText);
        EXPECT_EQ(r.text, c.text) << c.source;
    }
}

TEST_F(CalcEvaluatorTest, CircularUseIsRefused)
{
    CRubrique* a = AddDatum(1, "ITEMAAAA", "A");
    CRubrique* b = AddDatum(2, "ITEMBBBB", "B");
    AddDatum(3, "ITEMCCCC", "C");
    const rub::FieldId fa = rub::MakeFieldId(1, rub::kValeur);
    const rub::FieldId fb = rub::MakeFieldId(2, rub::kValeur);
    CCalcul* calc = nullptr;
    ASSERT_TRUE(a->GetCalcul(fa, calc));
    calc->SetText(Compile("@Donnée:B + 1"), &table);
    ASSERT_TRUE(b->GetCalcul(fb, calc));
    calc->SetText(Compile("@Donnée:A * 2"), &table);

    // A's calculation reads B, whose calculation reads A.
    const Result r = EvalTokens(a->GetCalcul(fa, calc) ? calc->GetText() : "", kCalcEvaluate, 3, fa);
    EXPECT_EQ(r.code, kCalcMsgCircular);
    EXPECT_EQ(CalcState().circularField, fb);
    // A calculation that reads its own field.
    EXPECT_EQ(EvalTokens(Compile("@Donnée:A"), kCalcEvaluate, 3, fa).code, kCalcMsgCircular);
    EXPECT_EQ(CalcState().circularField, fa);
    // Other fields are fine, and so is everything when nothing is under computation.
    EXPECT_EQ(EvalTokens(Compile("@Donnée:C"), kCalcEvaluate, 3, fa).code, 0);
    EXPECT_EQ(EvalTokens(Compile("@Donnée:B"), kCalcEvaluate, 3, 0).code, 0);
}

TEST_F(CalcEvaluatorTest, DeletedItemReadsAsZero)
{
    const std::string tokens = calctest::Ref("GONEGONE", 1) + Kw(kKwPlus) + "2";
    const Result r = EvalTokens(tokens);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(Show(r.number), "2.00");
    // A reference of the numbering of older versions is the number 0.
    const Result old = EvalTokens(std::string{kCalcOldRefByte, 6, 20} + Kw(kKwPlus) + "1");
    EXPECT_EQ(old.code, 0);
    EXPECT_EQ(Show(old.number), "1.00");
    // A reference cut short by the end of the string.
    EXPECT_EQ(EvalTokens(std::string(1, kCalcRefByte) + "ABC").code, 1);
}

TEST_F(CalcEvaluatorTest, SpecialFieldsFromTheEvaluationAndTheDocument)
{
    struct Special {
        int number;
        const char* value;
        int type;
    };
    const Special cases[] = {
        {7, "5.00", kCalcTypeCount},   // selected month
        {8, "4.00", kCalcTypeCount},   // period under evaluation (3) + 1
        {9, "7.00", kCalcTypeCount},   // selected employee
        {10, "2.00", kCalcTypeCount},  // employee under evaluation
        {24, "3.00", kCalcTypeCount},  // page
        {25, "9.00", kCalcTypeCount},  // page count
        {26, "2'024.00", kCalcTypeCount}, {42, "1.00", kCalcTypeCount},
        {43, "13.00", kCalcTypeCount},    {45, "1'000.00", kCalcTypeDate},  // first day of the current period
        {46, "1'030.00", kCalcTypeDate},  {47, "102.00", kCalcTypeCount},   // the page kept for employee 2
        {53, "24.00", kCalcTypeCount},  // cumulation field of period 3, + 1
    };
    uint16_t n = 1;
    for (const Special& c : cases) {
        const std::string ident = "SPEC" + std::to_string(1000 + c.number);
        CRubrique* item = AddDatum(n, ident, "Spec" + std::to_string(c.number));
        item->SetSpecialId(c.number);
        const Result r = EvalTokens(calctest::Ref(ident, 1));
        EXPECT_EQ(r.code, 0) << c.number;
        EXPECT_EQ(Show(r.number), c.value) << c.number;
        EXPECT_EQ(r.type, c.type) << c.number;
        ++n;
    }

    // The print range follows the date aspect of the printed object.
    CRubrique* first = AddDatum(n, "SPECPRNT", "Print");
    first->SetSpecialId(45);
    CDateAspect aspect;
    aspect.quarterly = 1;
    Result r;
    const std::string tokens = calctest::Ref("SPECPRNT", 1);
    r.code = EvaluateCalc(employee.get(), 0, 0, nullptr, &aspect, tokens.c_str(), r.type, r.number, r.text,
                          r.consumed, 0, -1, 3, 0, -1);
    EXPECT_EQ(Show(r.number), "2'000.00");
    aspect.quarterly = 0;
    aspect.yearly = 1;
    r.code = EvaluateCalc(employee.get(), 0, 0, nullptr, &aspect, tokens.c_str(), r.type, r.number, r.text,
                          r.consumed, 0, -1, 3, 0, -1);
    EXPECT_EQ(Show(r.number), "3'000.00");

    CRubrique* groupName = AddDatum(uint16_t(n + 1), "SPECGRPN", "Groupe imprime");
    groupName->SetSpecialId(35);
    r = EvalTokens(calctest::Ref("SPECGRPN", 1));
    EXPECT_EQ(r.type, kCalcTypeText);
    EXPECT_EQ(r.text, "Atelier");
}

TEST_F(CalcEvaluatorTest, SexContext)
{
    CRubrique* sex = AddDatum(1, "SEXEAAAA", "Sexe");
    sex->SetSpecialId(3);
    AddDatum(2, "SALAIREA", "Salaire");
    table.BuildSpecialIndex();
    employee->SetValue(Fract64(1), rub::MakeFieldId(1, rub::kValeur), -1, 0);
    employee->SetValue(Fract64(300), rub::MakeFieldId(2, rub::kValeur), -1, 0);

    // With context 22 the number is emptied unless the calculation read the sex.
    Result r = EvalTokens(Compile("@Donnée:Salaire"), kCalcEvaluate, 3, 0, nullptr, 22);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(Show(r.number), "empty");
    r = EvalTokens(Compile("@Donnée:Salaire + @Donnée:Sexe * 0"), kCalcEvaluate, 3, 0, nullptr, 22);
    EXPECT_EQ(Show(r.number), "300.00");
    EXPECT_EQ(CalcState().sexContext, 1);
}

TEST_F(CalcEvaluatorTest, SubmissionFilterOnAllowances)
{
    CRubrique* counted = AddItem(1, "INDEMAVS", rub::kIndemnite, "Prime");
    CRubrique* other = AddItem(2, "INDEMAUT", rub::kIndemnite, "Frais");
    for (CRubrique* item : {counted, other})
        item->SetModes(kAllOwners | rub::kModeValeurUsed);
    counted->SetDeterminantForId("BASEAVS1", true);
    employee->MarkSalary(3);
    employee->SetValue(Fract64(100), rub::MakeFieldId(1, rub::kValeur), 3, 0);
    employee->SetValue(Fract64(20), rub::MakeFieldId(2, rub::kValeur), 3, 0);
    const std::string tokens = Compile("@Ind:Prime + @Ind:Frais");

    EXPECT_EQ(Show(EvalTokens(tokens).number), "120.00");
    CCalcState& s = CalcState();
    s.filterMode = kFilterAll;  // every inclusion must hold
    s.filterInclusions = "BASEAVS1|";
    EXPECT_EQ(Show(EvalTokens(tokens).number), "100.00");
    s.filterInclusions.clear();
    s.filterExclusions = "BASEAVS1|";
    EXPECT_EQ(Show(EvalTokens(tokens).number), "20.00");
    s.filterMode = kFilterAny;  // any inclusion; not all exclusions
    s.filterInclusions = "BASEAVS1|BASEXXXX|";
    s.filterExclusions.clear();
    EXPECT_EQ(Show(EvalTokens(tokens).number), "100.00");
}

TEST_F(CalcEvaluatorTest, ReadingAnItemFilesItsMessageInTheJournal)
{
    CRubrique* item = AddDatum(1, "PERMISAA", "Permis");
    // The "Obligatoire selon calcul" text, which its calculation gives when read.
    item->GetCalculObligatoire().SetText("\"Permis de travail manquant\"", &table);
    CMessageJournal& journal = CMessageJournal::Instance();
    const std::string tokens = Compile("@Donnée:Permis + @Donnée:Permis");

    EXPECT_EQ(EvalTokens(tokens).code, 0);
    EXPECT_TRUE(journal.IsEmpty());  // nothing while the journal does not collect

    BeginJournal(true);
    SetJournalHeading("Dupont Anne");
    EXPECT_EQ(EvalTokens(tokens).code, 0);
    EXPECT_EQ(EvalTokens(tokens).code, 0);
    EXPECT_TRUE(journal.IsActive());
    EXPECT_EQ(journal.BuildDisplayText(), "Dupont Anne :\r\n  Permis de travail manquant\r\n");
}

// The reading of a reference inside an evaluation set up by hand, the way
// keyword evaluators set carry-back and scope.
class ReferenceReadTest : public calctest::CalcEval {
protected:
    Result Read(rub::FieldId field, CValueSet* set, int period)
    {
        Result r;
        r.code = GetReferenceValue(field, 0, period, r.type, r.number, r.text, -1);
        (void)set;
        return r;
    }
    void Enter(CValueSet* set, int period)
    {
        PushCalcContext();
        CCalcState& s = CalcState();
        s.valueSet = set;
        s.period = period;
        s.mode = kCalcEvaluate;
    }
};

TEST_F(ReferenceReadTest, CarryBackSearchesEarlierSalaries)
{
    AddDatum(1, "TAUXAAAA", "Taux");
    const rub::FieldId f = rub::MakeFieldId(1, rub::kValeur);
    employee->MarkSalary(1);
    employee->MarkSalary(3);
    employee->SetValue(Fract64(10), f, 1, 0);
    employee->SetValue(Fract64(11), f, 2, 0);  // no salary in period 2: not seen

    Enter(employee.get(), 5);
    CCalcState& s = CalcState();
    s.carryBack = kCarryBackPrevious;  // the first earlier salary period, even when empty
    EXPECT_EQ(Show(Read(f, employee.get(), 5).number), "empty");
    s.carryBack = kCarryBackNonEmpty;  // goes on while empty
    EXPECT_EQ(Show(Read(f, employee.get(), 5).number), "10.00");
    EXPECT_EQ(Show(Read(f, employee.get(), 1).number), "empty");  // nothing before
    s.mode = kCalcCheck;                                          // not searched in check mode
    s.carryBack = kCarryBackPrevious;
    EXPECT_EQ(Read(f, employee.get(), 5).code, 0);
    PopCalcContext();
}

TEST_F(ReferenceReadTest, ScopeReadsGroupOrCompany)
{
    AddDatum(1, "TAUXAAAA", "Taux");
    const rub::FieldId f = rub::MakeFieldId(1, rub::kValeur);
    company->SetValue(Fract64(3), f, -1, 0);
    group->SetValue(Fract64(2), f, -1, 0);
    employee->SetValue(Fract64(1), f, -1, 0);

    Enter(employee.get(), 3);
    CCalcState& s = CalcState();
    EXPECT_EQ(Show(Read(f, employee.get(), 3).number), "1.00");
    s.scope = 10;
    EXPECT_EQ(Show(Read(f, employee.get(), 3).number), "2.00");
    s.scope = 20;
    EXPECT_EQ(Show(Read(f, employee.get(), 3).number), "3.00");
    PopCalcContext();

    Enter(company.get(), 3);
    CalcState().scope = 10;  // the company has no group: nothing is read
    EXPECT_EQ(Show(Read(f, company.get(), 3).number), "empty");
    PopCalcContext();
}

}  // namespace
