#include "dalvo32/CGroupingState.h"

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CGroupPeriodState.h"
#include "dalvo32/CSortState.h"
#include "dalvo32/Numbers.h"
#include "platform/UiService.h"
#include "dalvo32/CPostingEngine.h"

namespace dalvo {

namespace {

    constexpr int kOneDay = 1207;
    constexpr int kDays = 1208;
    constexpr const char* kLabelJoin = " > ";

}  // namespace

CGroupingState::CGroupingState(CPostingEngine& engine)
    : engine(engine)
{
    CGroupingRule rule;
    for (int i = 0; i < kMaxRules && engine.Grouping().GetRule(i, rule); ++i)
        rows.push_back(
            {rule.period, rule.debit, rule.credit, rule.piece, rule.labelPattern + kLabelJoin + rule.label});
    if (rows.empty()) {
        Add();
        onlyDefault = true;
    } else {
        current = int(rows.size()) - 1;
    }
}

std::string CGroupingState::PeriodText(const Period& period)
{
    CDalvoContext& app = CDalvoContext::Get();
    if (period.days < 2)
        return app.String(kOneDay);
    return std::to_string(period.days) + app.String(kDays) + DateText(period.start);
}

std::string CGroupingState::Normalised(const std::string& text)
{
    return PeriodText(ReadPeriod(text));
}

std::array<std::string, 2> CGroupingState::SplitLabel(const std::string& joined)
{
    const size_t at = joined.find(kLabelJoin);
    if (at == std::string::npos)
        return {joined, ""};
    return {joined.substr(0, at), joined.substr(at + 3)};
}

bool CGroupingState::CanAdd() const
{
    return int(rows.size()) < kMaxRules;
}

void CGroupingState::Add()
{
    if (!CanAdd())
        return;
    rows.push_back({CDalvoContext::Get().String(kOneDay), "", "", "", ""});
    current = int(rows.size()) - 1;
    onlyDefault = false;
}

void CGroupingState::Duplicate(const GroupingRow& edited)
{
    if (!CanAdd())
        return;
    rows.push_back(edited);
    current = int(rows.size()) - 1;
    onlyDefault = false;
}

void CGroupingState::Delete()
{
    if (current < 0 || current >= int(rows.size()))
        return;
    rows.erase(rows.begin() + current);
    if (rows.empty()) {
        Add();
        onlyDefault = true;
    } else {
        current = int(rows.size()) - 1;
    }
}

void CGroupingState::MoveUp()
{
    if (!CanMoveUp())
        return;
    std::swap(rows[size_t(current)], rows[size_t(current - 1)]);
    --current;
}

void CGroupingState::MoveDown()
{
    if (!CanMoveDown())
        return;
    std::swap(rows[size_t(current)], rows[size_t(current + 1)]);
    ++current;
}

void CGroupingState::ChoosePeriod(int choice)
{
    if (current < 0)
        return;
    Period period;
    period.start = Today();
    if (choice == 1) {
        period.days = 7;
        period.start = MondayOf(period.start);
    } else if (choice == 2) {
        int y = 0, m = 0, d = 0;
        DateFromDay(period.start, y, m, d);
        DayFromDate(y, m, 1, period.start);
        period.days = 30;
    }
    rows[size_t(current)].period = PeriodText(period);
}

void CGroupingState::DefinePeriod()
{
    if (current < 0)
        return;
    std::string& text = rows[size_t(current)].period;
    CGroupPeriodState period;
    period.start = Today();
    const size_t comma = text.find(',');
    if (comma != std::string::npos && comma != 0) {
        period.days = std::max(1, int(ReadInt(text)));
        std::string rest = text.substr(comma + 1);
        if (!rest.empty() && rest[0] == ' ')
            rest.erase(0, 1);
        period.ReadStart(rest);
    }
    if (platform::Ui().RunDialog(CGroupPeriodState::kTemplate, period) == platform::kOk)
        text = Normalised(PeriodText({period.days, period.start}));
}

void CGroupingState::DefineSort()
{
    CGroupingRules& rules = engine.Grouping();
    CSortState sort;
    for (int i = 0; i < 3; ++i)
        sort.keys[size_t(i)] = rules.SortKey(i);
    if (platform::Ui().RunDialog(CSortState::kTemplate, sort) == platform::kOk)
        rules.SetSortKeys(sort.keys[0], sort.keys[1], sort.keys[2]);
}

void CGroupingState::Store() const
{
    CGroupingRules& rules = engine.Grouping();
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::array<std::string, 2> label = SplitLabel(rows[i].label);
        rules.SetRule(int(i), {Normalised(rows[i].period), rows[i].debit, rows[i].credit, rows[i].piece,
                               label[0], label[1]});
    }
}

}  // namespace dalvo
