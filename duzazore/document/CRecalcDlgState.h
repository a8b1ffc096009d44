#pragma once
// The notice shown while the program recomputes salaries (dialog 141)
// without its window: the name of the employee being recomputed (static
// 300), shown when the window is refreshed.
#include <string>

#include "platform/DialogState.h"

class CRecalcDlgState : public platform::DialogState {
public:
    static constexpr int kTemplate = 141;
    static constexpr int kName = 300;

    std::string m_name;
};
