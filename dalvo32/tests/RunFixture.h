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
        KestromClock::Set([] { return LocalTime{2024, 1, 31, 10, 20, 0}; });
        folder = norvale::testing::MakeTestFolder("run");
        document = folder + "/Salaires 2024.sal6";
        mkdir((folder + "/compta").c_str(), 0700);
        norvale::testing::WriteFileBytes(folder + "/compta/Compta 2024.cre", "");
        norvale::testing::WriteFileBytes(
            folder + "/compta/Compta 2024.crp",
            "DATEBEG=01.01.2024\nDATEEND=31.12.2024\nBEGIN=COMPTES\nENTRY\nNUMBER=1020\nENTRY\n"
            "NUMBER=2270\nENTRY\nNUMBER=5000\nENTRY\nNUMBER=5700\nEND=\n");
    }
    void TearDown() override
    {
        KestromClock::Set({});
        CDalvoContext::Get().Reset();
    }

    // One operation posting a line of the amount on the date into the
    // accounting file of 2024: the number of the series, or 0.
    uint32_t Post(uint32_t& last, const std::string& amount, Day date = D(31, 1, 2024))
    {
        CDalvo32 dalvo;
        EXPECT_EQ(dalvo.File(document, 2, &last), 0);
        if (dalvo.Engine().SlotOfDate(date) < 0) {
            norvale::testing::TestUi().ExpectDialog(
                CComptaFileState::kTemplate, platform::kOk, [&](platform::DialogState& s) {
                    dynamic_cast<CComptaFileState&>(s).file = folder + "/compta/Compta 2024.cre";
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
