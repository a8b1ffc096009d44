#pragma once
// The sort keys (180): first, second and third key from the same list.
#include <array>

#include "dalvo32ui/CDalvoDialog.h"

class QComboBox;

namespace dalvo {
class CSortState;
}

class CSortDlg : public CDalvoDialog {
public:
    explicit CSortDlg(dalvo::CSortState& state, QWidget* parent = nullptr);

private:
    dalvo::CSortState& m_state;
    std::array<QComboBox*, 3> m_keys{};
};
