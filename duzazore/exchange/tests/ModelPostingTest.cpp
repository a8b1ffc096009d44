// The model's posting definitions: a month of one employee posts as one
// balanced multiple entry (allowances on the debit side, the employee's
// deductions and the amount paid on the credit side) and the employer's
// simple entries, each line the slip's value of its item.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/exchange/SalaryExchangeFile.h"
#include "duzazore/exchange/SalaryPosting.h"
#include "duzazore/exchange/tests/PostingDocument.h"
#include "testsupport/TestRoot.h"

namespace {

using posttest::PostingRecord;
using posttest::RecordingPosting;

using ModelPostingTest = ModelEmployeeTest;

// The fields of a recorded line: debit, credit, label, amount.
std::vector<std::string> Fields(const std::string& call)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = call.find('|', start)) != std::string::npos; start = at + 1)
        parts.push_back(call.substr(start, at - start));
    return {parts[1], parts[2], parts[4], parts[5]};
}

// The balance of the multiple entry in centimes: the other side ("...") of
// each line counted, its debits against its credits.
int64_t MultipleEntryBalance(const std::vector<std::vector<std::string>>& lines)
{
    int64_t balance = 0;
    for (const std::vector<std::string>& line : lines) {
        std::string digits;
        for (char c : line[3])
            if (c >= '0' && c <= '9')
                digits += c;
        int64_t centimes = std::stoll(digits) * (line[3].back() == ' ' ? 100 : 1);
        if (line[3].front() == '-')
            centimes = -centimes;
        balance += line[1] == "..." ? centimes : line[0] == "..." ? -centimes : 0;
    }
    return balance;
}

TEST_F(ModelPostingTest, MonthPostsOneBalancedMultipleEntry)
{
    m_employee->SetValue(Fract64(6000), Field("SALMENSD"), -1, 0);
    m_employee->MarkSalary(0);
    ASSERT_EQ(m_employee->Calculate(0, rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase,
                                    CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
              1);
    PostingRecord record;
    RecordingPosting posting(record);
    uint32_t last = 0;
    ASSERT_EQ(PostSalaries(m_doc, posting, last, PostingRun{45657, "S-1", {0, -1}}), 0);
    // 6,000.00 gross; AVS 5.3 % = 318.00 and AC 1.1 % = 66.00 each side;
    // no pension or sickness fund; paid 6,000 - 318 - 66 = 5,616.00.
    const std::vector<std::vector<std::string>> expected = {
        {"5000", "...", "Salaires  ", "6'000.  "},
        {"...", "2270", "AVS/AI/APG  ", "318.  "},
        {"...", "2270", "AC  ", "66.  "},
        {"...", "1020", "Paiement des salaires  ", "5'616.  "},
        {"5700", "2270", "AVS/AI/APG employeur  ", "318.  "},
        {"5700", "2270", "AC employeur  ", "66.  "},
    };
    std::vector<std::vector<std::string>> lines;
    for (const std::string& call : record.calls)
        if (call.rfind("Write", 0) == 0)
            lines.push_back(Fields(call));
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(MultipleEntryBalance(lines), 0);
}

// The amount paid is the net rounded to 5 centimes; the difference has its
// own line, so the month balances through the posting library and through
// the exchange text file alike.
TEST_F(ModelPostingTest, RoundingOfTheAmountPaidBalancesTheMonth)
{
    struct Case {
        int64_t gross;  // centimes
        const char* rounding;
    };
    const Case cases[] = {
        // 4,943.48: AVS 5.3 % = 262.004 -> 262.00, AC 1.1 % = 54.378 ->
        // 54.40; net 4,627.08, paid 4,627.10: 0.02 more.
        {494348, "0.02"},
        // 4,943.52: AVS 262.007 -> 262.00, AC 54.379 -> 54.40; net
        // 4,627.12, paid 4,627.10: 0.02 less.
        {494352, "-0.02"},
    };
    const PostingRun run{45657, "S-1", {0, -1}};
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gross);
        m_employee = docbuild::AddEmployee(m_doc, ++number, "Muller", "Anne");
        m_employee->SetValue(Chf(c.gross), Field("X2TOKC4Y"), 0, 0);
        m_employee->MarkSalary(0);
        Compute(0);

        PostingRecord record;
        RecordingPosting posting(record);
        uint32_t last = 0;
        ASSERT_EQ(PostSalaries(m_doc, posting, last, run), 0);
        std::vector<std::vector<std::string>> library;
        for (const std::string& call : record.calls)
            if (call.rfind("Write", 0) == 0)
                library.push_back(Fields(call));

        m_employee->SetValue(Fract64(0), rub::SpecialFieldId(rub::kSpecialPosted), 0, 0);
        int count = 0;
        ASSERT_EQ(WriteExchangeFile(m_doc, norvale::testing::TestRoot(), number, count, run),
                  kExchangeWritten);
        std::ifstream in(BuildExchangeFileName(norvale::testing::TestRoot(), number));
        std::vector<std::vector<std::string>> text;
        for (std::string row; std::getline(in, row);) {
            std::vector<std::string> parts;
            std::istringstream fields(row);
            for (std::string part; std::getline(fields, part, '\t');)
                parts.push_back(part);
            text.push_back({parts[1], parts[2], parts[4], parts[5]});
        }

        for (const auto& lines : {library, text}) {
            ASSERT_EQ(lines.size(), 7u);
            std::vector<std::string> paid;
            std::vector<std::string> rounding;
            for (const std::vector<std::string>& line : lines) {
                if (line[2].starts_with("Paiement des salaires"))
                    paid = line;
                if (line[2].starts_with("Arrondi du montant"))
                    rounding = line;
            }
            ASSERT_EQ(paid.size(), 4u);
            EXPECT_EQ(paid[3], "4'627.10");
            ASSERT_EQ(rounding.size(), 4u);
            EXPECT_EQ(rounding[0], "5000");
            EXPECT_EQ(rounding[1], "...");
            EXPECT_EQ(rounding[3], c.rounding);
            EXPECT_EQ(MultipleEntryBalance(lines), 0);
        }
    }
}

}  // namespace
