#pragma once
// A folder with "compta/Compta 2024.cre" and its plan (1.1.-31.12.2024;
// accounts 1020, 2270, 5000, 5700) and a clock at 31.01.2024 10:20:00.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <initializer_list>
#include <string>

#include "dalvo32/CComptaFileState.h"
#include "dalvo32/CDalvo32.h"
#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/CPostingInfoState.h"
#include "dalvo32/CPostingState.h"
#include "dalvo32/tests/EngineFixture.h"
#include "kestrom/KestromClock.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace dalvo::testing {

// CR LF lines, "\t" for the tabs.
inline std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + "\r\n";
    return text;
}

class RunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDalvoContext::Get().Reset();
        // Another program's lock is tried once, not waited for.
        CPostingEngine::SetLockWait(0);
        KestromClock::Set([] { return LocalTime{2024, 1, 31, 10, 20, 0}; });
        folder = norvale::testing::MakeTestFolder("run");
        document = folder + "/Salaires 2024.sal6";
        MakeAccountingFile("compta", 2024);
    }
    void TearDown() override
    {
        KestromClock::Set({});
        CDalvoContext::Get().Reset();
    }

    // An accounting file of the year in the folder below the test's folder,
    // with the plan of 2024's accounts.
    void MakeAccountingFile(const std::string& below, int year) const
    {
        const std::string compta = folder + "/" + below;
        const std::string y = std::to_string(year);
        mkdir(compta.c_str(), 0700);
        norvale::testing::WriteFileBytes(compta + "/Compta " + y + ".cre", "");
        norvale::testing::WriteFileBytes(compta + "/Compta " + y + ".crp",
                                         "DATEBEG=01.01." + y + "\nDATEEND=31.12." + y +
                                             "\nBEGIN=COMPTES\nENTRY\nNUMBER=1020\nENTRY\n"
                                             "NUMBER=2270\nENTRY\nNUMBER=5000\nENTRY\nNUMBER=5700\nEND=\n");
    }

    // One operation of the document posting a line of the amount on the
    // date, into the accounting file (below the test's folder) when none
    // holds the date yet: the number of the series, or 0.
    uint32_t Post(uint32_t& last, const std::string& amount, Day date = D(31, 1, 2024),
                  const std::string& accounting = "compta/Compta 2024.cre", const std::string& doc = {})
    {
        CDalvo32 dalvo;
        EXPECT_EQ(dalvo.File(doc.empty() ? document : doc, 2, &last), 0);
        if (dalvo.Engine().SlotOfDate(date) < 0) {
            norvale::testing::TestUi().ExpectDialog(
                CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
                    dynamic_cast<CComptaFileState&>(s).file = folder + "/" + accounting;
                });
        }
        EXPECT_EQ(dalvo.Write(date, "5000", "1020", "S", "Salaires", amount, 0, 0, nullptr, 0), 0);
        norvale::testing::TestUi().ExpectDialog(CPostingState::kTemplate, platform::kOk);
        norvale::testing::TestUi().ExpectDialog(CPostingInfoState::kTemplate, platform::kOk);
        return dalvo.Check(last, date) == 0 ? last : 0;
    }

    std::string folder;
    std::string document;
};

}  // namespace dalvo::testing
