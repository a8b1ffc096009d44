#pragma once
// The insert-disk question (template 131): the message naming the disk's
// label and where it goes; OK once it is in, Cancel to give up.
#include <string>

#include "platform/DialogState.h"

class CDiskState : public platform::DialogState {
public:
    static constexpr int kTemplate = 131;

    std::string caption;
    std::string text;
};
