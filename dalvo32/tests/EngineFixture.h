#pragma once
// An engine whose slot 0 is the accounting file of 2024 with its plan
// (accounts 1000, 1020, 1090, 2270, 5000, 5700; centres 10 Admin, 20 Vente,
// 30 Ferme), as the posting run would leave it after opening its files.
#include <gtest/gtest.h>

#include <string>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"
#include "testsupport/TestData.h"

namespace dalvo::testing {

inline Day D(int d, int m, int y)
{
    Day out = 0;
    DayFromDate(y, m, d, out);
    return out;
}

inline std::string DataFile(const std::string& name)
{
    return std::string(kTestDataFolder) + "/" + name;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDalvoContext::Get().Reset();
        CTargetSlot& slot = engine.Slot(0);
        slot.path = DataFile("compta-2024.cre");
        slot.key = 1;
        ASSERT_TRUE(slot.LoadPlan());
    }
    void TearDown() override { CDalvoContext::Get().Reset(); }

    // A line of 2024 with the texts given.
    int Write(Day date, const std::string& debit, const std::string& credit, const std::string& amount,
              int multiple = 0, const std::string& label = "Salaires", const std::string& analytic = "")
    {
        PostingLine line;
        line.date = date;
        line.debit = debit;
        line.credit = credit;
        line.piece = "S-1";
        line.label = label;
        line.amount = amount;
        line.analytic = analytic;
        line.multiple = multiple;
        return engine.Write(line);
    }

    const CPostingEntry& Entry(size_t i) const { return *engine.Pending().at(i); }

    CPostingEngine engine;
};

}  // namespace dalvo::testing
