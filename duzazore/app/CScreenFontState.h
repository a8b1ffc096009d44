#pragma once
// The font prompt of the document window's screen font: the document's font
// given, the chosen one returned on OK.
#include "duzazore/core/LogFont.h"
#include "platform/DialogState.h"

class CScreenFontState : public platform::DialogState {
public:
    // The font prompt's template.
    static constexpr int kTemplate = 1543;

    explicit CScreenFontState(const LogFont& font)
        : m_font(font)
    {
    }

    LogFont m_font;
};
