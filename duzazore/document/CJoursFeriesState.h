#pragma once
// Dialog 224 "Jours fériés de l'année": the public holidays on a copy of the
// document's table. The list shows them by day; the holiday shown is edited
// through its name, its date and its "payé par défaut" box; OK gives the
// copy back in ascending order of day.
#include <string>
#include <vector>

#include "duzazore/core/CHolidayTable.h"
#include "duzazore/core/CValueFormat.h"
#include "platform/DialogState.h"

class CDuzazoreDoc;

class CJoursFeriesState : public platform::DialogState {
public:
    static constexpr int kTemplate = 224;
    static constexpr int kDate = 261;
    static constexpr int kPaid = 901;
    static constexpr int kName = 260;
    static constexpr int kList = 1003;
    static constexpr int kAdd = 1005;
    static constexpr int kRemove = 1007;
    // Typed two-digit years are taken from 1950 on.
    static constexpr int kPivotYear = 1950;

    explicit CJoursFeriesState(const CDuzazoreDoc& doc);

    // Shows the first holiday of the list, or adds one to an empty table.
    void Init();

    const CHolidayTable& Holidays() const { return m_holidays; }
    // The holidays' indexes in list order: by day, equal days in table order.
    std::vector<int> ListOrder() const;
    // A list line: the formatted day, two blanks, the name.
    std::string LineText(int index) const;
    std::string DateText(int index) const;
    // The holiday shown (-1 none).
    int Current() const { return m_current; }
    // The spin's range: the document's year.
    int32_t FirstDay() const { return m_yearFirstDay; }
    int32_t LastDay() const { return m_yearLastDay; }
    const CValueFormat* DateFormat() const { return &m_dates; }

    // What the name edit and the box hold: kept into the holiday shown unless
    // the edit is empty.
    void SaveCurrent(const std::string& nameEdit, bool paid);
    // Saves the holiday shown, then shows the one chosen in the list.
    void Select(int index, const std::string& nameEdit, bool paid);
    // The name typed: the holiday shown takes it, even empty.
    void TypeName(const std::string& text);
    // The date typed: when it reads as a date, the holiday shown takes that
    // day and the next new holiday falls on the day after it.
    bool TypeDate(const std::string& text);
    // "&Ajouter": after saving, a holiday "nouveau" on the day after the last
    // day used, paid by default, becomes the one shown. False when the table
    // is full (the user was told).
    bool Add(const std::string& nameEdit, bool paid);
    // "&Enlever": the holiday shown goes; the line at its place (or the last
    // line) is shown next.
    void Remove();
    // OK: saves the holiday shown and puts the holidays in order of day,
    // ready to be stored.
    void Accept(const std::string& nameEdit, bool paid);

private:
    CHolidayTable m_holidays;
    CDateContext m_dates;
    int32_t m_yearFirstDay;
    int32_t m_yearLastDay;
    int32_t m_lastDayUsed;
    int m_current = -1;
};
