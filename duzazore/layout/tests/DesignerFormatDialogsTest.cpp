// The designer's dialogs of a rectangle's aspect and of a field's number
// format, as tables.
#include <gtest/gtest.h>

#include "duzazore/core/CValueFormat.h"
#include "duzazore/layout/CAspectRectangleState.h"
#include "duzazore/layout/CFormatRubriqueState.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;
using State = CAspectRectangleState;

TEST(AspectRectangleTest, BorderCodesShowOnTheirItemAndWriteItsCode)
{
    struct Case {
        int32_t code;
        int item;
        int32_t written;
    } cases[] = {{-5, 0, -1}, {-1, 0, -1}, {0, 1, 0}, {1, 2, 1}, {2, 3, 2},
                 {3, 4, 4},   {5, 4, 4},   {7, 5, 6}, {9, 6, 8}, {40, 6, 8}};
    for (const Case& c : cases) {
        CRectAspect aspect;
        aspect.left = c.code;
        const State state(aspect);
        EXPECT_EQ(state.Item(State::kLeft), c.item) << c.code;
        EXPECT_EQ(state.Result().left, c.written) << c.code;
    }
}

TEST(AspectRectangleTest, ARadiusTiesTheSidesAndUntyingSquaresTheCorners)
{
    CRectAspect aspect;
    aspect.left = 4;
    aspect.right = 1;
    aspect.top = -1;
    aspect.bottom = 0;
    State state(aspect);
    EXPECT_FALSE(state.AllSame());
    state.SetItem(State::kTop, 3);  // untied: that side only
    EXPECT_EQ(state.Item(State::kTop), 3);
    state.SetRadiusText("12");
    EXPECT_TRUE(state.AllSame());
    EXPECT_EQ(state.Result().radius, 12);
    for (State::Side side : {State::kRight, State::kTop, State::kBottom})
        EXPECT_EQ(state.Item(side), state.Item(State::kLeft)) << side;
    state.SetItem(State::kBottom, 6);  // tied: every side
    EXPECT_EQ(state.Result().left, 8);
    EXPECT_EQ(state.Result().top, 8);
    state.SetAllSame(false);
    EXPECT_EQ(state.Result().radius, 0);
    state.SetRadiusText("x");
    EXPECT_FALSE(state.AllSame()) << "no number: 0, nothing tied";

    CRectAspect equal;
    equal.left = equal.right = equal.top = equal.bottom = 2;
    EXPECT_TRUE(State(equal).AllSame());
}

TEST(AspectRectangleTest, ColoursComeFromTheChooserAndFlagsFromTheirBoxes)
{
    CRectAspect aspect;
    aspect.backgroundColor = 0xFFFFFF;
    aspect.flags = CRectAspect::kNotPrinted;
    State state(aspect);
    TestUi().ExpectColorChoice(0x0000FF).ExpectColorChoice(std::nullopt);
    EXPECT_TRUE(state.ChooseColor(State::kBackgroundColor));
    EXPECT_FALSE(state.ChooseColor(State::kContentColor));
    EXPECT_EQ(TestUi().ColorChoices(), (std::vector<uint32_t>{0xFFFFFF, 0}));
    state.SetFlag(CRectAspect::kNoBackground, true);
    state.SetFlag(CRectAspect::kNotPrinted, false);
    const CRectAspect result = state.Result();
    EXPECT_EQ(result.backgroundColor, 0x0000FFu);
    EXPECT_EQ(result.contentColor, 0u);
    EXPECT_EQ(result.flags, CRectAspect::kNoBackground);
}

CValueFormat DefaultFormat()
{
    CValueFormat format;
    InitValueFormat(format);
    return format;
}

TEST(FormatRubriqueTest, DecimalsAreHeldBetweenZeroAndSixTheMaximumAtLeastTheMinimum)
{
    struct Case {
        int typedMin, typedMax;
        int16_t min, max;
    } cases[] = {{9, 3, 6, 6}, {-1, 2, 0, 2}, {4, 1, 4, 4}, {0, 9, 0, 6}};
    for (const Case& c : cases) {
        CFormatRubriqueState state(DefaultFormat());
        state.decimals = {c.typedMin, c.typedMax};
        const CValueFormat result = state.Result();
        EXPECT_EQ(result.minDecimals, c.min) << c.typedMin << " " << c.typedMax;
        EXPECT_EQ(result.maxDecimals, c.max) << c.typedMin << " " << c.typedMax;
    }
}

TEST(FormatRubriqueTest, CombosRoundTripThroughTheFormat)
{
    struct Case {
        int control;
        int CFormatRubriqueState::*item;
        int items;
    } combos[] = {
        {350, &CFormatRubriqueState::decimalSeparator, 2},
        {351, &CFormatRubriqueState::thousands, 3},
        {352, &CFormatRubriqueState::zeros, 5},
        {353, &CFormatRubriqueState::negatives, 2},
        {356, &CFormatRubriqueState::hourFormat, 4},
        {357, &CFormatRubriqueState::timeSeparator, 5},
    };
    for (const Case& c : combos) {
        for (int item = 0; item < c.items; ++item) {
            CFormatRubriqueState state(DefaultFormat());
            state.*c.item = item;
            const CFormatRubriqueState reopened(state.Result());
            EXPECT_EQ(reopened.*c.item, item) << c.control;
        }
    }
    CFormatRubriqueState state(DefaultFormat());
    state.zeros = 1;  // "-.00"
    EXPECT_EQ(state.Result().zeroInteger, '-');
    EXPECT_EQ(state.Result().zeroFraction, '0');
    state.zeros = CFormatRubriqueState::kZeroPlain;
    EXPECT_EQ(state.Result().zeroFraction, 0);
    EXPECT_EQ(state.Result().zeroInteger, '0');
    state.negatives = 1;
    EXPECT_EQ(state.Result().negativeSuffix, ')');
    state.hourFormat = 1;  // "9:30:45"
    EXPECT_EQ(state.Result().hourDigits, 1);
    EXPECT_EQ(state.Result().secondDigits, 2);
    state.timeSeparator = 1;
    EXPECT_EQ(state.WithTimeSeparator("09:30:45"), "09.30.45");
}

TEST(FormatRubriqueTest, ShownPartsExcludeEachOtherAndTheSpecialFormats)
{
    CValueFormat format = DefaultFormat();
    format.standardNumber = 0;
    format.standardTime = 0;
    format.showItemName = 1;
    CFormatRubriqueState state(format);
    EXPECT_TRUE(state.Checked(901));
    EXPECT_FALSE(state.Enabled(901)) << "the name is shown instead of the number";
    EXPECT_FALSE(state.Enabled(260));

    state.Click(904, false);
    EXPECT_TRUE(state.Enabled(260));
    EXPECT_TRUE(state.Enabled(356));
    state.Click(904, true);
    state.Click(907, true);  // "Débit"
    EXPECT_FALSE(state.Checked(904));
    EXPECT_FALSE(state.Enabled(260));
    EXPECT_FALSE(state.Enabled(356));
    EXPECT_FALSE(state.Enabled(912));
    state.Click(909, true);  // another accounting part replaces it
    EXPECT_FALSE(state.Checked(907));
    EXPECT_EQ(state.Result().postingPart, 4);
    state.Click(905, true);
    EXPECT_FALSE(state.Checked(909));
    EXPECT_EQ(state.Result().determinantGross, 2);
    EXPECT_EQ(state.Result().postingPart, 0);
    state.Click(904, true);
    EXPECT_FALSE(state.Checked(905));
    EXPECT_TRUE(state.Enabled(912));

    format.postingPart = 2;
    format.showItemName = 0;
    EXPECT_TRUE(CFormatRubriqueState(format).Checked(907));
}

}  // namespace
