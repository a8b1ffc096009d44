// What salary items read from value sets: names given by a calculation and
// the substitution codes that expand posting accounts.
#include <memory>

#include "duzazore/core/AccountCodeExpansion.h"
#include "duzazore/core/CRubValue.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/tests/RubriqueTestSupport.h"

using namespace rub;
using namespace rubtest;

namespace {

constexpr uint32_t kAllScopes = kModeEmployes | kModeGroupes | kModeEntreprise;

class RubriqueValuesTest : public RubriqueTest {
 protected:
  void SetUp() override {
    RubriqueTest::SetUp();
    CStringPool::Get().Reset();
    for (int special : {32, 33}) {
      Add(uint16_t(special), kDonnee, kModeValeurUsed | kModeAlpha | kAllScopes)->SetSpecialId(special);
    }
    table.BuildSpecialIndex();
    company = std::make_unique<CValueSet>(&table, nullptr, nullptr);
    group = new CValueSet(&table, nullptr, company.get());
    group->LinkInto(groups, true);
    employee = std::make_unique<CValueSet>(&table, nullptr, company.get());
    employee->AttachToGroup(groups);
  }
  void TearDown() override {
    employee.reset();
    delete groups;
    company.reset();
    CStringPool::Get().Reset();
    RubriqueTest::TearDown();
  }
  static FieldId Codes(int n) { return FieldId(kSpecialField | uint32_t(n)); }

  std::unique_ptr<CValueSet> company;
  CValueSet* groups = nullptr;
  CValueSet* group = nullptr;
  std::unique_ptr<CValueSet> employee;
};

}  // namespace

TEST_F(RubriqueValuesTest, AccountCodesOfTheEmployeeGroupAndCompany) {
  ASSERT_EQ(employee->GetGroupSet(), group);
  group->SetText("X Y Z", Codes(32), -1, 0);
  company->SetText("P Q", Codes(32), -1, 0);
  company->SetText("K1 K2", Codes(33), -1, 0);

  std::string text = "6000<2>";
  EXPECT_TRUE(ExpandAccountCode(*employee, text, 3));
  EXPECT_EQ(text, "6000Y");
  employee->SetText("A B", Codes(32), 3, 0);
  text = "6000<2>";
  EXPECT_TRUE(ExpandAccountCode(*employee, text, 3));
  EXPECT_EQ(text, "6000B");
  text = "7000<2>";
  EXPECT_TRUE(ExpandAnalyticCode(*employee, text, 3));
  EXPECT_EQ(text, "7000K2");
  text = "7000";
  EXPECT_FALSE(ExpandAnalyticCode(*employee, text, 3));
}

TEST_F(RubriqueValuesTest, NameGivenByACalculation) {
  CRubrique* item = Add(5, kIndemnite, kModeValeurUsed | kAllScopes, "Prime");
  const FieldId computed = FieldId(MakeFieldId(5, kValeur) | kNameComputed);
  EXPECT_EQ(item->GetName(computed, -1, employee.get(), 2), "Prime");  // no calculation
  item->GetCalculNom().SetText("\"x\"");
  EXPECT_EQ(item->GetName(computed, -1, employee.get(), 2), "Prime");  // nothing computed yet
  employee->MarkSalary(2);  // an allowance has values in salary periods only
  // The name calculation stores its result in the series of the condition.
  CRubValue* value = employee->GetRubValue(MakeFieldId(5, kNom), true);
  ASSERT_NE(value, nullptr);
  value->Series(CRubValue::SeriesOfSubField(kNom)).SetText("Prime de &mars", 2, 1);
  EXPECT_EQ(item->GetName(computed, -1, employee.get(), 2), "Prime de mars");
  EXPECT_EQ(item->GetName(FieldId(uint32_t(computed) | kNameWithPrefix), -1, employee.get(), 2), "Prime de mars");
  EXPECT_EQ(item->GetName(MakeFieldId(5, kValeur), -1, employee.get(), 2), "Prime");  // not asked for
  EXPECT_EQ(item->GetName(computed), "Prime");                                        // no value set
}
