#pragma once
// Dialog 185: the grouping criteria edited as rows of a list, written back
// to the engine on OK. A row holds the period, the debit and credit
// patterns, the piece to use and the label pattern and label to use joined
// by " > ".
#include <array>
#include <string>
#include <vector>

#include "dalvo32/DalvoHelp.h"
#include "dalvo32/Periods.h"
#include "platform/DialogState.h"

namespace dalvo {

class CPostingEngine;

struct GroupingRow {
    std::string period;
    std::string debit;
    std::string credit;
    std::string piece;
    std::string label;  // pattern " > " label to use
};

class CGroupingState : public platform::DialogState {
public:
    static constexpr int kTemplate = kDialogHelp + 185;
    static constexpr int kPeriod = 200;
    static constexpr int kDebit = 1214;
    static constexpr int kCredit = 262;
    static constexpr int kPiece = 266;
    static constexpr int kLabelPattern = 264;
    static constexpr int kLabel = 265;
    static constexpr int kList = 1003;
    static constexpr int kAdd = 100;
    static constexpr int kDuplicate = 101;
    static constexpr int kDelete = 102;
    static constexpr int kUp = 103;
    static constexpr int kDown = 104;
    static constexpr int kDefinePeriod = 105;
    static constexpr int kDefineSort = 106;
    static constexpr int kOkView = 3;
    static constexpr int kViewAnswer = 6;

    // The engine's rules as rows; none gives the one default row.
    explicit CGroupingState(CPostingEngine& engine);

    // "1 jour", or the days, " jours, " and the start date.
    static std::string PeriodText(const Period& period);
    // The period read and written again.
    static std::string Normalised(const std::string& text);
    // The label text split at its first " > ": pattern and label to use.
    static std::array<std::string, 2> SplitLabel(const std::string& joined);

    bool CanMoveUp() const { return current > 0; }
    bool CanMoveDown() const { return current >= 0 && current + 1 < int(rows.size()); }
    bool CanAdd() const;
    bool CanDelete() const { return !onlyDefault; }

    void Add();
    // A new row holding the edited texts.
    void Duplicate(const GroupingRow& edited);
    void Delete();
    void MoveUp();
    void MoveDown();
    // "jour", "semaine", "mois" (0-2): one day from today, seven days from
    // this week's Monday, thirty days from the first of this month.
    void ChoosePeriod(int choice);
    // "&Préciser...": the period dialog on the current row's days and start
    // (1 day from today when its text has no start); OK gives the row the
    // period chosen.
    void DefinePeriod();
    // The sort dialog on the engine's keys, which take its choice on OK.
    void DefineSort();
    // Rule i of the engine is row i, and the engine holds exactly the rows.
    void Store() const;

    CPostingEngine& engine;
    std::vector<GroupingRow> rows;
    int current = -1;
    bool onlyDefault = false;
};

}  // namespace dalvo
