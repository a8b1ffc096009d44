#pragma once
// What the posting library's window tests share: pictures of the windows,
// controls found by id, days by date, and the fixtures of windows shown in
// French and in German.
#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

#include <cstdlib>
#include <string>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/DayNumbers.h"
#include "kestromui/CMyListCtrl.h"
#include "kestromui/WindowHelpers.h"
#include "testsupport/WindowTest.h"

namespace dalvowindows {

using norvale::testing::Control;
using norvale::testing::Shot;

// The entry list 1003 of a dialog.
inline CMyListCtrl* EntryList(QWidget& dialog)
{
    return dynamic_cast<CMyListCtrl*>(FindControl(&dialog, 1003));
}

inline dalvo::Day D(int d, int m, int y)
{
    dalvo::Day out = 0;
    dalvo::DayFromDate(y, m, d, out);
    return out;
}

// The library's texts in the language of the test's parameter ('F', 'D').
class LanguageTest : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override
    {
        dalvo::CDalvoContext::Get().Reset();
        dalvo::CDalvoContext::Get().SetLanguage(GetParam());
    }
    void TearDown() override { dalvo::CDalvoContext::Get().Reset(); }
    // The picture's name: the window's and the language's.
    std::string Name(const char* window) const { return std::string(window) + "-" + GetParam(); }
};

// An engine whose slot 0 is the accounting file of 2024, without a plan: it
// takes every account.
class EngineWindowTest : public LanguageTest {
protected:
    void SetUp() override
    {
        LanguageTest::SetUp();
        dalvo::CTargetSlot& slot = engine.Slot(0);
        slot.path = "/compta/Compta 2024.cre";
        slot.key = 1;
        slot.from = D(1, 1, 2024);
        slot.to = D(31, 12, 2024);
    }
    // A line of piece "S-1" with the texts given.
    void Write(dalvo::Day date, const char* debit, const char* credit, const char* label, const char* amount)
    {
        dalvo::PostingLine line;
        line.date = date;
        line.debit = debit;
        line.credit = credit;
        line.piece = "S-1";
        line.label = label;
        line.amount = amount;
        ASSERT_EQ(engine.Write(line), 0);
    }

    dalvo::CPostingEngine engine;
};

}  // namespace dalvowindows
