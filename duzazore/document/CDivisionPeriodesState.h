#pragma once
// Dialog 170 "Division des périodes": the periods of the year on a copy of
// the document's table. The period shown is edited through its title, its
// start, its month and its pay markers; a moved start shifts the later
// periods; a division rebuilds the table; OK gives the copy back.
#include <cstdint>
#include <string>

#include "duzazore/core/CPeriodTable.h"
#include "duzazore/core/CValueFormat.h"
#include "platform/DialogState.h"

class CDuzazoreDoc;

class CDivisionPeriodesState : public platform::DialogState {
public:
    static constexpr int kTemplate = 170;
    static constexpr int kCurrentMonth = 903;  // "y compris mois courant"
    static constexpr int kThirteenth = 902;    // "paie le 13ème salaire"
    static constexpr int kHolidays = 901;      // "paie les vacances"
    static constexpr int kLength = 263;
    static constexpr int kDivision = 351;
    static constexpr int kEnd = 262;
    static constexpr int kStart = 261;
    static constexpr int kTitle = 260;
    static constexpr int kMonth = 350;
    static constexpr int kList = 1003;
    static constexpr int kAdd = 1005;
    static constexpr int kRemove = 1007;
    // The items of combo 350 are texts kTemplate x 100000 + kMonthItems +
    // month (0 to 13), those of combo 351 kDivisionItems + division.
    static constexpr int kMonthItems = 3500;
    static constexpr int kDivisionItems = 3520;
    static constexpr int kPivotYear = 1950;

    // What the controls of the period shown hold.
    struct Edits {
        std::string title;
        int month = 0;
        bool holidays = false;
        bool thirteenth = false;
        bool currentMonth = false;
    };

    explicit CDivisionPeriodesState(const CDuzazoreDoc& doc);

    const CPeriodTable& Table() const { return m_table; }
    // The divisions offered: in the suite mode only the two monthly ones.
    int DivisionCount() const;
    // A list line: the formatted first day, two blanks, the title.
    std::string LineText(int period) const;
    std::string DayText(int32_t day) const;
    const CValueFormat* DateFormat() const { return &m_dates; }
    // The period shown (-1 none) and what its controls show.
    int Pending() const { return m_pending; }
    Edits Shown() const;
    // The start's spin range: from the previous period's start (the lowest
    // start allowed for period 0) to the next record's first day.
    int32_t SpinMinimum() const;
    int32_t SpinMaximum() const;

    // Saves the period shown from the controls (an empty title is kept
    // out), then shows period k.
    void Select(int k, const Edits& edits);
    // The title typed: the period shown takes it, an empty one explicitly.
    void TypeTitle(const std::string& text);
    // The start date left: read, pulled into its bounds and stored; the later
    // periods follow. False (nothing changed) when the text is no date.
    bool LeaveStart(const std::string& text);
    // A division chosen: the table is rebuilt from its first day and period
    // 0 is shown.
    void ChooseDivision(int division);
    bool CanAdd() const { return m_table.CanAddPeriod(); }
    bool CanRemove() const { return m_table.CanRemovePeriod(); }
    // "&Ajouter" and "&Enlever": after saving, the new last period is shown.
    void Add(const Edits& edits);
    void Remove(const Edits& edits);
    // OK: saves the period shown; the table is then ready to be stored.
    void Accept(const Edits& edits);

private:
    void Save(const Edits& edits);

    CPeriodTable m_table;
    CDateContext m_dates;
    int32_t m_yearFirstDay;
    int32_t m_lowestStart;
    bool m_suite;
    int m_pending = 0;
};
