// A working pensioner whose pay never reaches the exemption of 1,400.00 a
// month: his AVS salary is nothing, in every month and in the year, and the
// AVS file declares him as it does anyone without an AVS salary, not as
// records of 0 francs. Each month is made by "Fait tous les salaires du mois".
#include <gtest/gtest.h>

#include <string>

#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/exchange/AvsExport.h"

namespace {

using namespace rub;

class ModelWorkingPensionerTest : public ModelEmployeeTest { };

// A man born on 12 April 1958 (65 in April 2023, a pensioner all through
// 2027) paid 38.00 an hour and a 13th of 8.33 % with each salary, January
// to November: 25, 17, 15, 16, 16, 15, 23, 13, 25, 23 and 25 hours, so
// 1,029.14, 699.81, 617.48, 658.65, 658.65, 617.48, 946.80, 535.15,
// 1,029.14, 946.80 and 1,029.14 (25 h: 950.00 + 8.33 % = 79.14). Each month
// is below 1,400.00: the exemption is the month's pay, to the centime, and
// nothing is subject, in any month or in the year. Rounded to 0.05 as a
// deduction is, the exemption left April -0.02 (the year's first three
// months taken up as it passes 2,500.00), June 0.03 (617.45 exempt of
// 617.48), September and November -0.01 each, the year -0.01, and four
// records of 0 francs in the AVS file, three of them flagged negative.
TEST_F(ModelWorkingPensionerTest, PensionerBelowTheExemptionHasNoAvsSalary)
{
    UseYear(2027);
    m_employee->SetText("756.1234.5678.97", Field("NOASSURE"), -1, 0);
    EnterDate("NAISSANC", 1958, 4, 12);
    Enter("SEXEEMPL", 0);
    Enter("SALMENSD", 0);
    Enter("TAUXHORD", 38);
    m_employee->SetValue(Fract64(833, 2), Field("TX13HORA"), -1, 0);
    struct Month {
        int period;
        int64_t hours, pay;  // pay in centimes
    };
    const Month months[] = {{0, 25, 102914}, {1, 17, 69981}, {2, 15, 61748},  {3, 16, 65865},
                            {4, 16, 65865},  {5, 15, 61748}, {6, 23, 94680},  {7, 13, 53515},
                            {8, 25, 102914}, {9, 23, 94680}, {10, 25, 102914}};
    for (const Month& m : months) {
        SCOPED_TRACE("period " + std::to_string(m.period));
        Enter("SALHORAI", m.hours, m.period, kQuantite);
        EXPECT_EQ(m_doc.MakeMonthSalaries(m.period, -1, 0), 1);
        ASSERT_TRUE(m_employee->HasSalary(m.period));
        EXPECT_EQ(Read("SAKDKSIW", m.period), Chf(m.pay));
        EXPECT_EQ(Read("FRANRENT", m.period), Chf(m.pay));
        EXPECT_EQ(Read("DEDAVSAI", m.period, kDeterminant), Chf(0));
        EXPECT_EQ(Read("DEDAVSAI", m.period), Chf(0));
        EXPECT_EQ(Read("DEDACEMP", m.period), Chf(0));
        EXPECT_EQ(Read("NJH4P21V", m.period), Chf(0));
    }

    std::string records;
    std::string tooWide;
    ASSERT_TRUE(BuildAvsRecords(
        m_doc, {"12345678", "ATELIER DU LAC", "RUE DU PORT 1", "2000", "NEUCHATEL", "22", "P  "}, records,
        tooWide))
        << tooWide;
    EXPECT_EQ(records.find("MULLER"), std::string::npos) << records;
}

}  // namespace
