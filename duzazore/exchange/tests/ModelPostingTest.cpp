// The model's posting definitions: a month of one employee posts as one
// balanced multiple entry (allowances on the debit side, the employee's
// deductions and the amount paid on the credit side) and the employer's
// simple entries, each line the slip's value of its item.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/exchange/SalaryPosting.h"
#include "duzazore/exchange/tests/PostingDocument.h"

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
    // The multiple entry balances: its debits equal its credits, in centimes.
    int64_t balance = 0;
    for (const std::vector<std::string>& line : lines) {
        std::string digits;
        for (char c : line[3])
            if (c >= '0' && c <= '9')
                digits += c;
        const int64_t centimes = std::stoll(digits) * (line[3].back() == ' ' ? 100 : 1);
        balance += line[1] == "..." ? centimes : line[0] == "..." ? -centimes : 0;
    }
    EXPECT_EQ(balance, 0);
}

}  // namespace
