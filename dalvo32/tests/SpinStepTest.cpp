#include "dalvo32/SpinStep.h"

#include <gtest/gtest.h>

namespace dalvo {
namespace {

    TEST(SpinStepTest, StepsNumbersAndDatesWithinTheRange)
    {
        const struct {
            const char* text;
            int change;
            int mode;
            std::optional<std::string> result;
        } cases[] = {
            {"5", 1, kSpinNumber, "6"},
            {"5", -1, kSpinNumber, "4"},
            {"x", 1, kSpinNumber, "1"},
            {"200000", 1, kSpinNumber, std::nullopt},  // at the maximum: no change
            {"0", -1, kSpinNumber, std::nullopt},
            {"7", 0, kSpinNumber, std::nullopt},
            {"31.01.2024", 1, kSpinDate, "01.02.2024"},
            {"01.03.2024", -1, kSpinDate, "29.02.2024"},
            {"5", 1, 1, std::nullopt},
        };
        for (const auto& c : cases)
            EXPECT_EQ(SpinStep(c.text, c.change, c.mode, 0, 200000), c.result) << c.text << " " << c.change;
        EXPECT_EQ(SpinStep("12", 1, kSpinNumber, 1, 12), std::nullopt);
    }

}  // namespace
}  // namespace dalvo
