#pragma once
// Dialog 174: which accounting file takes the entries of a date. In: the
// question, the proposed file and period. Out: the chosen file and period,
// whether it only stands in for the real file (provisional) or lies on
// another station (remote), and whether to go on with a name that does not
// exist (continueMissing) when the question was 2009.
#include <string>

#include "dalvo32/DayNumbers.h"
#include "platform/DialogState.h"

namespace dalvo {

class CComptaFileState : public platform::DialogState {
public:
    std::string message;
    std::string file;
    Day from = 0;
    Day to = 0;
    bool provisional = false;
    bool remote = false;
    bool continueMissing = false;
};

}  // namespace dalvo
