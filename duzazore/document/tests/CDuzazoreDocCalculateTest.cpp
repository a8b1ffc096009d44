// Computing periods over the whole document: the order company, groups,
// employees; the month's salaries; blocking, unblocking and deleting
// salaries.
#include <string>
#include <vector>

#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CSalaryChangeReport.h"
#include "duzazore/document/tests/DocumentCalcSupport.h"

using namespace rub;
using docbuild::AddEmployee;
using docbuild::AddGroup;
using docbuild::Special;

namespace {

constexpr int kAllKinds = kDonnee | kIndemnite | kDeduction | kBase;
constexpr auto kRespectLock = CValueSet::CalcMode::RespectLock;
constexpr auto kIgnoreLock = CValueSet::CalcMode::IgnoreLock;
constexpr int kMarch = 2;

class DocCalculateTest : public doccalc::DocumentCalcTest {
protected:
    void SetUp() override
    {
        DocumentCalcTest::SetUp();
        // The company's rate; each group's bonus follows from it and its own
        // factor; the employee's pay from the bonus it takes over.
        rate = AddItem(20, kDonnee, kModeNumerique, "Taux");
        factor = AddItem(21, kDonnee, kModeNumerique, "Facteur");
        bonus = AddItem(22, kDonnee, kModeNumerique, "Bonus");
        pay = AddItem(30, kIndemnite, kModeNumerique, "Paie");
        Define(bonus, kValeur, "@Donnée:Taux * @Donnée:Facteur");
        Define(pay, kValeur, "@Donnée:Bonus + 1");
        doc->GetCompany()->SetValue(Fract64(10), Id(rate), -1, 0);
        AddGroup(*doc, 300, "Bureau")->SetValue(Fract64(2), Id(factor), -1, 0);
        AddGroup(*doc, 301, "Atelier")->SetValue(Fract64(4), Id(factor), -1, 0);
        AddEmployee(*doc, 1, "Muller", "Anne", 300);
        AddEmployee(*doc, 2, "Rochat", "Luc", 301);
        AddEmployee(*doc, 3, "Zbinden", "Eva", 301);
        doc->LinkEmployeesToGroups();
    }
    std::vector<std::string> Pays(int period)
    {
        std::vector<std::string> pays;
        for (CValueSet* e = doc->GetEmployees(); e != nullptr; e = e->GetNext())
            pays.push_back(Read(*e, Id(pay), period));
        return pays;
    }

    CRubrique* rate = nullptr;
    CRubrique* factor = nullptr;
    CRubrique* bonus = nullptr;
    CRubrique* pay = nullptr;
};

TEST_F(DocCalculateTest, ComputingAllGivesWhatEachSetGivesInTurn)
{
    ASSERT_EQ(1, doc->CalculatePeriodAll(-1, kDonnee, kIgnoreLock));
    ASSERT_EQ(1, doc->CalculatePeriodAll(kMarch, kAllKinds, kRespectLock));
    const std::vector<std::string> all = Pays(kMarch);
    EXPECT_EQ(all, (std::vector<std::string>{"21.00", "41.00", "41.00"}));

    // The same document computed set by set, company, groups, employees.
    SetUp();
    std::vector<CValueSet*> sets = {doc->GetCompany()};
    for (CValueSet* list : {doc->GetGroups(), doc->GetEmployees()}) {
        for (; list != nullptr; list = list->GetNext())
            sets.push_back(list);
    }
    for (const int period : {-1, kMarch}) {
        for (CValueSet* set : sets) {
            set->InvalidatePeriod(period, 0, false);
            ASSERT_EQ(1, set->Calculate(period, period < 0 ? kDonnee : kAllKinds, kRespectLock,
                                        CValueSet::FinalPass::Fix));
        }
    }
    EXPECT_EQ(Pays(kMarch), all);
    for (CValueSet* e = doc->GetEmployees(); e != nullptr; e = e->GetNext())
        EXPECT_TRUE(e->HasSalary(kMarch));
}

TEST_F(DocCalculateTest, CalculationsWithoutProgressFailAndKeepWhatWasComputed)
{
    CRubrique* a = AddItem(40, kIndemnite, kModeNumerique, "A");
    CRubrique* b = AddItem(41, kIndemnite, kModeNumerique, "B");
    Define(a, kValeur, "@Ind:B + 1");
    Define(b, kValeur, "@Ind:A + 1");
    doc->CalculatePeriodAll(-1, kDonnee, kIgnoreLock);
    EXPECT_EQ(0, doc->CalculatePeriodAll(kMarch, kAllKinds, kRespectLock));
    // The calculations that could run kept their values.
    EXPECT_EQ(Pays(kMarch), (std::vector<std::string>{"21.00", "41.00", "41.00"}));
}

TEST_F(DocCalculateTest, BlockedSalariesAreNotComputedUntilCleared)
{
    CValueSet* first = doc->GetEmployee(0);
    CValueSet* second = doc->GetEmployee(1);
    doc->CalculatePeriodAll(-1, kDonnee, kIgnoreLock);
    first->InvalidatePeriod(kMarch, 0, false);
    ASSERT_EQ(1, first->Calculate(kMarch, kAllKinds, kRespectLock, CValueSet::FinalPass::Fix));

    // Only the employee with a salary gets blocked.
    EXPECT_EQ(1, doc->LockMonth(kMarch));
    EXPECT_EQ("1.00", Read(*first, Special(kSpecialSalaryLock), kMarch));
    EXPECT_EQ("empty", Read(*second, Special(kSpecialSalaryLock), kMarch));
    EXPECT_TRUE(doc->IsModified());

    // A blocked period computes to TRUE and keeps its values.
    doc->GetCompany()->SetValue(Fract64(100), Id(rate), -1, 0);
    doc->CalculatePeriodAll(-1, kDonnee, kIgnoreLock);
    EXPECT_EQ(1, doc->CalculatePeriodAll(kMarch, kAllKinds, kRespectLock));
    EXPECT_EQ(Pays(kMarch), (std::vector<std::string>{"21.00", "401.00", "401.00"}));

    // Deleting the salary (allowances in the kinds) removes the block.
    doc->ClearSalary(*first, kMarch);
    EXPECT_EQ("0.00", Read(*first, Special(kSpecialSalaryLock), kMarch));
    EXPECT_FALSE(first->HasSalary(kMarch));
    EXPECT_EQ(1, doc->CalculatePeriodAll(kMarch, kAllKinds, kRespectLock));
    EXPECT_EQ("201.00", Read(*first, Id(pay), kMarch));
}

TEST_F(DocCalculateTest, UnblockingKeepsPostedSalariesBlockedWithThePostingLink)
{
    doc->CalculatePeriodAll(-1, kDonnee, kIgnoreLock);
    doc->CalculatePeriodAll(kMarch, kAllKinds, kRespectLock);
    ASSERT_EQ(3, doc->LockMonth(kMarch));
    CValueSet* posted = doc->GetEmployee(1);
    posted->SetValue(Fract64(1), Special(kSpecialPosted), kMarch, 0);

    EXPECT_EQ(2, doc->UnlockMonth(kMarch, true));
    EXPECT_EQ("1.00", Read(*posted, Special(kSpecialSalaryLock), kMarch));
    EXPECT_EQ("0.00", Read(*doc->GetEmployee(0), Special(kSpecialSalaryLock), kMarch));

    // Without the link the posted mark goes as well.
    EXPECT_EQ(1, doc->UnlockMonth(kMarch, false));
    EXPECT_EQ("0.00", Read(*posted, Special(kSpecialSalaryLock), kMarch));
    EXPECT_EQ("0.00", Read(*posted, Special(kSpecialPosted), kMarch));
}

TEST_F(DocCalculateTest, DeletingASalaryWithoutSalaryClearsEveryKind)
{
    CValueSet* e = doc->GetEmployee(0);
    e->SetValue(Fract64(5), Id(pay), 0, 0);
    e->SetValue(Fract64(6), Id(pay), -1, 0);
    e->SetValue(Fract64(7), Id(factor), 0, 0);
    doc->ClearSalary(*e, 0);
    EXPECT_EQ("empty", Stored(*e, pay, 0, CDataBlock::kEnteredOnly));
    EXPECT_EQ("empty", Stored(*e, pay, -1, CDataBlock::kEnteredOnly));
    EXPECT_EQ("empty", Stored(*e, factor, 0, CDataBlock::kEnteredOnly));

    // With a salary only allowances, deductions and bases go.
    e->SetValue(Fract64(7), Id(factor), kMarch, 0);
    doc->CalculatePeriodAll(kMarch, kAllKinds, kRespectLock);
    doc->ClearSalary(*e, kMarch);
    EXPECT_EQ("7.00", Stored(*e, factor, kMarch, CDataBlock::kEnteredOnly));
    EXPECT_EQ("empty", Stored(*e, pay, kMarch, CDataBlock::kComputedOnly));
}

TEST_F(DocCalculateTest, RecalculatingAllSalariesReportsWhatChanged)
{
    CValueSet* paid = doc->GetEmployee(0);
    doc->CalculatePeriodAll(-1, kDonnee, kIgnoreLock);
    paid->InvalidatePeriod(kMarch, 0, false);
    paid->Calculate(kMarch, kAllKinds, kRespectLock, CValueSet::FinalPass::Fix);
    doc->GetEmployee(1)->SetValue(Fract64(3), Id(factor), kMarch, 0);
    doc->GetCompany()->SetValue(Fract64(100), Id(rate), -1, 0);
    std::vector<CSalaryChangeReport::Changes> shown;
    CSalaryChangeReport::Instance().SetViewer(
        [&](const CSalaryChangeReport::Changes& c) { shown.push_back(c); });

    doc->RecalculateAllSalaries();
    CSalaryChangeReport::Instance().Reset();
    EXPECT_EQ(Pays(kMarch), (std::vector<std::string>{"201.00", "empty", "empty"}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].employee, "MULLER Anne");
    EXPECT_NE(shown[0].text.find("21.00\xA6"
                                 "201.00"),
              std::string::npos)
        << shown[0].text;
    // A period without salary is emptied.
    EXPECT_EQ("empty", Stored(*doc->GetEmployee(1), factor, kMarch, CDataBlock::kEnteredOnly));
}

TEST_F(DocCalculateTest, TheMonthsSalariesSkipWhoIsDoneOutsideOrNotEmployed)
{
    // The salary amount shown in the general table is the employee's pay.
    CRubrique* shown = doc->GetTable().FindByNumber(FieldId(8));
    shown->SetGenre(kBase);
    Define(shown, kValeur, "@Ind:Paie");
    CValueSet* done = doc->GetEmployee(0);
    CValueSet* left = doc->GetEmployee(2);
    int32_t leftDay = 0;
    DateToDayNumber(2024, 1, 31, leftDay);
    left->SetValue(Fract64(leftDay), Special(kSpecialExitDate), -1, 0);
    doc->CalculatePeriodAll(-1, kDonnee, kIgnoreLock);
    done->InvalidatePeriod(kMarch, 0, false);
    done->Calculate(kMarch, kAllKinds, kRespectLock, CValueSet::FinalPass::Fix);
    done->SetValue(Fract64(99), Special(kSpecialSalaryDate), kMarch, 0);

    std::vector<std::string> told;
    auto tell = [&](const CValueSet& set) { told.push_back(doc->FormatEmployeeName(&set)); };
    // The first group's filter takes nobody new: its only employee is done.
    EXPECT_EQ(0, doc->MakeMonthSalaries(kMarch, 0, 12345, tell));
    EXPECT_EQ(1, doc->MakeMonthSalaries(kMarch, -1, 12345, tell));
    EXPECT_EQ(told.size(), 1u);
    const CValueSet* made = doc->GetEmployee(1);
    EXPECT_TRUE(made->HasSalary(kMarch));
    EXPECT_EQ("12'345.00", Read(*made, Special(kSpecialSalaryDate), kMarch));
    EXPECT_EQ("99.00", Read(*done, Special(kSpecialSalaryDate), kMarch));
    EXPECT_FALSE(left->HasSalary(kMarch));
    EXPECT_TRUE(doc->IsModified());
}

}  // namespace
