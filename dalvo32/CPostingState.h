#pragma once
// Dialog 178: the posting of a series. In: the source kind, the number of
// entries, their running total and the proposed date. Out: the date
// confirmed.
#include <cstdint>
#include <string>

#include "dalvo32/DalvoHelp.h"
#include "dalvo32/DayNumbers.h"
#include "dalvo32/Numbers.h"
#include "platform/DialogState.h"

namespace dalvo {

class CPostingEngine;

class CPostingState : public platform::DialogState {
public:
    static constexpr int kTemplate = kDialogHelp + 178;
    static constexpr int kText = 1072;
    static constexpr int kDefine = 110;
    static constexpr int kView = 114;

    explicit CPostingState(CPostingEngine& engine)
        : engine(engine)
    {
    }

    // The library's name with the version of the exchange files it writes.
    static std::string Caption();
    // The name of the source program of a kind (1 and 4 invoicing, 2
    // payroll, 3 payments, other kinds the accounting program).
    static std::string SourceName(int kind);
    // Text 1072: which program generated the entries, one or several.
    std::string Text() const;

    // "&Définir..." runs the grouping criteria, "&Visualiser..." the viewer;
    // each answers the dialog to open next, once it has closed.
    enum class Step { None, Grouping, Viewer };
    Step Run(Step step);

    CPostingEngine& engine;
    int kind = 0;
    int32_t entries = 0;
    Amount total = 0;
    Day date = 0;
    bool viewerNext = false;  // the viewer opens on the entries handed over
};

}  // namespace dalvo
