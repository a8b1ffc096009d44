#pragma once
// Dialog 250 "Vider une langue": which of the Italian and English names of
// the items are to be emptied. Both boxes start clear.
#include "platform/DialogState.h"

class CVideLangueState : public platform::DialogState {
public:
    static constexpr int kTemplate = 250;
    static constexpr int kItalian = 901;
    static constexpr int kEnglish = 902;

    bool m_italian = false;
    bool m_english = false;
};
