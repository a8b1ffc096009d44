#pragma once
// The account plan beside an accounting file (its path with ".crp"): the
// accounting period, the accounts, VAT codes and analytic centres. Loading
// also refills the process's legal VAT rates and VAT equivalences.
#include <string>
#include <vector>

#include "dalvo32/CPlanNode.h"
#include "dalvo32/DayNumbers.h"

namespace dalvo {

constexpr int kUnknown = -1;

class CAccountPlan {
public:
    // Reads the plan file; false (and an empty plan) when it cannot be read.
    bool Load(const std::string& path);
    // Reads the plan text (Load without the file).
    void Parse(const std::string& text);
    // Reads only the accounting period; false unless both dates were found.
    static bool ReadPeriod(const std::string& path, Day& from, Day& to);

    bool Loaded() const { return m_loaded; }
    Day From() const { return m_from; }
    Day To() const { return m_to; }
    const std::vector<CPlanNode>& Nodes() const { return m_nodes; }

    // kUnknown, or status & 63 of the account. A text starting with an
    // account number and a blank is cut to the number. Without a plan, a
    // text is cut before a blank after its first character and passes; an
    // empty text and "..." pass.
    int AccountStatus(std::string& account) const;

    // Analytic parts "code" or "code:amount" separated by "|": each code
    // (a centre's number, number and blank, or name) becomes the number.
    // kUnknown when a part matches no centre or has a bad amount, else the
    // status & 63 of the last match; the text is rewritten only when every
    // part matched. Without a plan the text is cut before a blank after its
    // first character and passes.
    int CheckAnalytic(std::string& analytic) const;

private:
    void MarkVatCodes();

    bool m_loaded = false;
    Day m_from = 0;
    Day m_to = 0;
    std::vector<CPlanNode> m_nodes;
};

}  // namespace dalvo
