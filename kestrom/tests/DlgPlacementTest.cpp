#include <gtest/gtest.h>

#include "kestrom/DlgPlacement.h"
#include "platform/Registry.h"

namespace {

const std::string kKey = "Software\\Norvale\\PlacementTest";

TEST(DlgPlacementTest, StoredTextsAreReadOnlyWhenTheyMakeARectangle)
{
    EXPECT_EQ(ParsePlacement("10,610,20,420"), (PlacementRect{10, 20, 610, 420}));
    EXPECT_EQ(ParsePlacement(" -5, 60, 7, 80"), (PlacementRect{-5, 7, 60, 80}));
    for (const char* bad : {"", "1,2,3", "a,b,c,d", "10,5,20,40", "1,2,3,3", "99999999999,1,2,3", "1;2;3;4"})
        EXPECT_EQ(ParsePlacement(bad), std::nullopt) << bad;
    EXPECT_EQ(ReadDlgPlacement(kKey, 4711), std::nullopt);
    WriteDlgPlacement(kKey, 4711, {-30, 40, 500, 440});
    EXPECT_EQ(platform::Registry::GetString(platform::RegRoot::CurrentUser, kKey + "\\Dialog", "Dlg:4711"),
              "-30,500,40,440");
    EXPECT_EQ(ReadDlgPlacement(kKey, 4711), (PlacementRect{-30, 40, 500, 440}));
}

TEST(DlgPlacementTest, ClampingCutsThenMovesInsideTheWorkArea)
{
    const PlacementRect area{100, 50, 1100, 850};  // not at 0
    struct Case {
        PlacementRect in, out;
    };
    for (const Case& c : {
             Case{{200, 100, 600, 400}, {200, 100, 600, 400}},     // inside: unchanged
             Case{{0, 0, 3000, 2000}, {100, 50, 1100, 850}},       // too large: cut and moved in
             Case{{20, 10, 420, 310}, {100, 50, 500, 350}},        // off left and top: at the edges
             Case{{900, 700, 1300, 1000}, {700, 550, 1100, 850}},  // off right and bottom
         })
        EXPECT_EQ(ClampToWorkArea(c.in, area), c.out);
}

}  // namespace
