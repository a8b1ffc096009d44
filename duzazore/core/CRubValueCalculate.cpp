// Computing one item's values for a period, and taking over the values that
// the company or the group holds for the item.
#include <array>
#include <string>

#include "duzazore/calc/CCalcTrace.h"
#include "duzazore/core/CRubValue.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/TextUtil.h"

using namespace rub;

namespace {

// The order in which the sub-fields are computed: what the others usually
// read comes first.
constexpr int kVisitOrder[5] = {kDeterminant, kQuantite, kValeur, kEQuantite, kEValeur};

// Evaluation option of the second value of an item whose values differ
// between women and men.
constexpr int kSecondValueOption = 0x16;

// A sub-field whose calculation keeps being made stale by what it computes
// (a calculation writing one of its own inputs) would be visited forever:
// the rounds over one value object's sub-fields are bounded.
constexpr int kMaxRounds = 100;

// Marks the trace while a sub-field marked for tracing is computed.
class TraceScope {
public:
    TraceScope(const CRubrique& item, int k, bool secondValue)
    {
        CCalcTraceState& trace = CalcTraceState();
        m_savedSecond = trace.secondValue;
        trace.secondValue = secondValue;
        if ((item.GetDebugFlags() & (0x100 << (k - 1))) == 0)
            return;
        m_active = true;
        trace.title = item.GetFieldNum(k) + " " +
                      item.GetName(FieldId(uint32_t(MakeFieldId(item.GetNumero(), k)) | kNameWithPrefix));
        trace.flags = 256 << (k - 1);
        trace.itemNumber = item.GetNumero();
    }
    ~TraceScope()
    {
        CCalcTraceState& trace = CalcTraceState();
        trace.secondValue = m_savedSecond;
        if (!m_active)
            return;
        trace.flags = 0;
        trace.itemNumber = 0;
    }
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

private:
    bool m_active = false;
    bool m_savedSecond = false;
};

}  // namespace

int CRubValue::Calculate(int period, int kindMask, CValueSet* set, int option, bool partial)
{
    if (m_item == nullptr || (m_item->GetGenre() & kindMask) == 0)
        return kOutcomeNothing;
    const uint32_t modes = m_item->GetModes();
    const bool donnee = m_item->GetGenre() == kDonnee;
    const bool sexes = (modes & kModeFemmeHomme) != 0;
    const bool skipSourced = (kindMask & CValueSet::kCalcSkipSourced) != 0;

    // The sub-fields computed, in their order. A data item has no
    // quantities: its series 2 and 4 hold the second values, when it has
    // them. After a model update the sub-fields it does not reach keep their
    // values as they are.
    std::array<int, 5> visited{};
    int count = 0;
    for (const int k : kVisitOrder) {
        const bool quantity = k == kQuantite || k == kEQuantite;
        if ((donnee && quantity && !sexes) || (partial && !m_item->IsReachedByUpdate(k)))
            continue;
        visited[size_t(count++)] = k;
    }

    // Visited in turn until a whole round computes nothing.
    bool evaluated = false;
    bool failed = false;
    int idle = 0;
    for (int visit = 0, at = 0; idle < count && visit < kMaxRounds * count;
         ++visit, at = at + 1 < count ? at + 1 : 0) {
        const int k = visited[size_t(at)];
        const bool quantity = k == kQuantite || k == kEQuantite;
        ++idle;
        const int index = SeriesOfSubField(k);
        CValueSeries& series = m_series[static_cast<size_t>(index)];
        int evalOption = option;
        if (donnee && sexes)
            evalOption = quantity ? kSecondValueOption : 0;
        const bool round = (k == kValeur || k == kEValeur) && !(donnee && (modes & kModeNumerique) == 0);
        int result;
        {
            TraceScope trace(*m_item, k, donnee && sexes && quantity);
            result =
                series.CalculateIfNeeded(FieldOf(index), period, set, evalOption, round, false, skipSourced);
        }
        NoteTextsOf(series);
        if (result < 0) {
            failed = true;
        } else if (result > 0) {
            evaluated = true;
            idle = 0;
        }
    }
    if (failed)
        return evaluated ? kOutcomeFailedAfterEvaluating : kOutcomeFailed;
    return evaluated ? kOutcomeEvaluated : kOutcomeNothing;
}

std::string CRubValue::CalcOutcomeName(int outcome)
{
    return NameOfCode(outcome, {{kOutcomeFailedAfterEvaluating, "failed after evaluating"},
                                {kOutcomeFailed, "failed"},
                                {kOutcomeNothing, "nothing"},
                                {kOutcomeEvaluated, "evaluated"}});
}

void CRubValue::TakeOver(const CValueSet& from, int period)
{
    if (m_item == nullptr)
        return;
    const uint32_t modes = m_item->GetModes();
    const bool donnee = m_item->GetGenre() == kDonnee;
    if (donnee && (modes & kModeEmployes) == 0)
        return;
    const CRubValue* source = from.GetRubValue(FieldId(m_item->GetNumero()));
    if (source == nullptr)
        return;
    const bool text = donnee && (modes & kModeAlpha) != 0;
    const CRubrique* sourceItem = source->GetRubrique();
    for (int k = kValeur; k <= kEValeur; ++k) {
        // A sub-field the item does not use reads empty.
        if (sourceItem == nullptr || !sourceItem->IsUsed(k))
            continue;
        const FieldId id = MakeFieldId(m_item->GetNumero(), k);
        if (text) {
            std::string value;
            const int code = source->GetText(value, id, period, -1);
            if ((code == CDataBlock::kResultEntered || code == CDataBlock::kResultGlobal) && !value.empty()) {
                SetText(value, id, period, -1);
            }
        } else {
            Fract64 value;
            const int code = source->GetValue(value, id, period, -1, false);
            if ((code == CDataBlock::kResultEntered || code == CDataBlock::kResultGlobal) &&
                !CDataBlock::IsEmpty(value)) {
                SetValue(value, id, period, -1);
            }
        }
    }
}
