#pragma once
// Dialog 180: the three sort keys of the handed-over entries (0 not sorted
// to 8, as the grouping rules number them). In and out: the keys.
#include <array>

#include "dalvo32/DalvoHelp.h"
#include "platform/DialogState.h"

namespace dalvo {

class CSortState : public platform::DialogState {
public:
    static constexpr int kTemplate = kDialogHelp + 180;
    static constexpr int kFirst = 200;
    static constexpr int kSecond = 201;
    static constexpr int kThird = 202;
    static constexpr int kKeyCount = 9;

    std::array<int, 3> keys{};
};

}  // namespace dalvo
