#include "duzazore/document/CSalaryChangeReport.h"

#include "duzazore/calc/CCalcDocument.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/core/TextUtil.h"

using namespace rub;

namespace {

constexpr char kColumn = '\xA6';
// The window's caption templates: a month's salary, data without a period,
// or several salaries gathered.
constexpr unsigned kMonthCaption = 1215;
constexpr unsigned kDataCaption = 1216;
constexpr unsigned kGatheredCaption = 1217;
constexpr int kSpecialFirstName = 2;
// The numbers of the bases whose every change is important.
constexpr const char* kImportantBases = ".500.800.890.";

// Only blanks, '*', '+', '.' and '0': nothing worth showing.
bool IsZeroLike(const std::string& text)
{
    return text.find_first_not_of(" *+.0") == std::string::npos;
}

bool IsImportantBase(const CRubrique& item, int k)
{
    const std::string number = item.GetFieldNum(k);
    if (item.GetGenre() != kBase || number.empty())
        return false;
    const size_t at = std::string(kImportantBases).find(number);
    return at != std::string::npos && at > 0;
}

std::string OwnText(const CValueSet& set, int special)
{
    std::string text;
    set.GetText(text, SpecialFieldId(special), -1, 0);
    return text;
}

// The item's block of changed fields; shown tells whether it goes into the
// report.
std::string CompareItem(const CRubrique& item, const CValueSet& before, const CValueSet& after, int period,
                        bool showAll, bool& shown)
{
    std::string block;
    shown = false;
    const bool amounts = item.GetGenre() == kIndemnite || item.GetGenre() == kDeduction;
    const bool numeric = item.GetGenre() != kDonnee || (item.GetModes() & kModeAlpha) == 0;
    for (const int k : {kDeterminant, kQuantite, kValeur, kEQuantite, kEValeur}) {
        const FieldId id = MakeFieldId(item.GetNumero(), k);
        std::string was;
        std::string now;
        before.GetReportText(was, id, period, -1, true);
        after.GetReportText(now, id, period, -1, true);
        // An amount shows its decimals, not a bare point ("5'300.").
        if (numeric) {
            was = WithZeroDecimals(was);
            now = WithZeroDecimals(now);
        }
        if (was == now)
            continue;
        const bool value = k == kValeur || k == kEValeur;
        const bool worth = !IsZeroLike(was) || !IsZeroLike(now);
        if ((amounts && value && worth) || IsImportantBase(item, k))
            block += '*';
        block += item.GetFieldNum(k) + kColumn + item.GetFieldLabel(k) + kColumn + was + kColumn + now + "\n";
        if ((value && worth) || showAll)
            shown = true;
    }
    return block;
}

}  // namespace

CSalaryChangeReport& CSalaryChangeReport::Instance()
{
    static CSalaryChangeReport report;
    return report;
}

void CSalaryChangeReport::Reset()
{
    m_armed = false;
    m_snapshot.reset();
    m_viewer = {};
    m_batches = 0;
    m_gathered.clear();
}

CSalaryChangeReport::Batch::Batch()
{
    ++Instance().m_batches;
}

CSalaryChangeReport::Batch::~Batch()
{
    Instance().EndBatch();
}

void CSalaryChangeReport::EndBatch()
{
    if (m_batches == 0 || --m_batches > 0)
        return;
    const std::vector<Changes> gathered = std::move(m_gathered);
    m_gathered.clear();
    if (gathered.empty() || !m_viewer)
        return;
    m_viewer(gathered.size() == 1 ? gathered.front() : Gathered(gathered));
}

CSalaryChangeReport::Changes CSalaryChangeReport::Gathered(const std::vector<Changes>& each)
{
    Changes all;
    for (const Changes& changes : each) {
        const std::string name =
            changes.period.empty() ? changes.employee : changes.employee + ", " + changes.period;
        all.text += std::string("*") + kColumn + name + kColumn + kColumn + "\n" + changes.text;
    }
    return all;
}

void CSalaryChangeReport::TakeSalarySnapshot(const CValueSet& set)
{
    m_snapshot = std::make_unique<CValueSet>(set);
    m_armed = true;
}

CSalaryChangeReport::Changes CSalaryChangeReport::ShowSalaryChanges(const CValueSet& set, int period,
                                                                    bool showAll)
{
    Changes changes;
    if (!m_armed)
        return changes;
    m_armed = false;
    const std::unique_ptr<CValueSet> snapshot = std::move(m_snapshot);
    return snapshot ? ShowSalaryChanges(*snapshot, set, period, showAll) : changes;
}

CSalaryChangeReport::Changes CSalaryChangeReport::ShowSalaryChanges(const CValueSet& before,
                                                                    const CValueSet& set, int period,
                                                                    bool showAll)
{
    Changes changes;
    bool counted = false;
    const std::string text = Compare(before, set, period, showAll, counted);
    if (!counted)
        return changes;
    std::string surname = OwnText(set, kSpecialSurname);
    StringToUpper(surname);
    changes.employee = surname + " " + OwnText(set, kSpecialFirstName);
    const auto* document = dynamic_cast<const CCalcDocument*>(set.GetDocument());
    if (period >= 0 && document != nullptr)
        changes.period = document->GetPeriodName(period);
    changes.text = text;
    if (m_batches > 0)
        m_gathered.push_back(changes);
    else if (m_viewer)
        m_viewer(changes);
    return changes;
}

std::string CSalaryChangeReport::Compare(const CValueSet& before, const CValueSet& after, int period,
                                         bool showAll, bool& counted)
{
    std::string report;
    counted = false;
    for (const int kind : {kDonnee, kIndemnite, kDeduction, kBase}) {
        for (const CRubrique* item = CRubriqueTable::GetFirst(after.GetTable()); item != nullptr;
             item = item->GetNext()) {
            if (item->GetGenre() != kind || item->IsSeparator())
                continue;
            bool shown = false;
            const std::string block = CompareItem(*item, before, after, period, showAll, shown);
            if (!shown)
                continue;
            report += block;
            // Data alone do not call for the window.
            if (kind != kDonnee || showAll)
                counted = true;
        }
    }
    return report;
}

std::string CSalaryChangeReport::Caption(const Changes& changes)
{
    const unsigned number = !changes.period.empty()     ? kMonthCaption
                            : !changes.employee.empty() ? kDataCaption
                                                        : kGatheredCaption;
    std::string caption = LangString(kTemplate * 100000u + number);
    SubstituteArg(caption, changes.period, 1);
    SubstituteArg(caption, changes.employee, 2);
    return caption;
}

std::vector<CSalaryChangeReport::Row> CSalaryChangeReport::Rows(const std::string& text)
{
    std::vector<Row> rows;
    for (std::string& line : SplitLines(text)) {
        Row row;
        if (!line.empty() && line[0] == '*') {
            row.bold = true;
            line.erase(0, 1);
        }
        size_t from = 0;
        for (int c = 0; c < 3; ++c) {
            const size_t bar = line.find(kColumn, from);
            if (bar == std::string::npos)
                return rows;
            row.columns[c] = line.substr(from, bar - from);
            from = bar + 1;
        }
        row.columns[3] = line.substr(from);
        rows.push_back(row);
    }
    return rows;
}

std::string CSalaryChangeReport::ClipboardText(const std::vector<Row>& rows)
{
    std::string text;
    for (const Row& row : rows)
        text +=
            row.columns[0] + '\t' + row.columns[1] + '\t' + row.columns[2] + '\t' + row.columns[3] + "\r\n";
    return text;
}
