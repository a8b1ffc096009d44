#include "duzazore/exchange/CDTAListState.h"

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DisplayText.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/exchange/DtaRecords.h"
#include "duzazore/exchange/WritePaymentFile.h"
#include "platform/UiService.h"

namespace {

constexpr int kStrCancel = 2;    // "Annuler"
constexpr int kStrDone = 716;    // "&Termine"
constexpr int kMsgNoDta = 627;   // the company is not set up for DTA
constexpr int kMsgNoOpae = 628;  // the company is not set up for OPAE

// Line breaks flattened: CR becomes ",", LF a blank.
std::string Flat(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\r' ? ',' : c == '\n' ? ' ' : c;
    return out;
}

void Message(int number)
{
    platform::MessageBoxNumber(LangActiveTable(), number, {}, platform::Buttons::Ok, platform::Icon::Warning);
}

}  // namespace

CDTAListState::CDTAListState(CDuzazoreDoc& doc, CDTAList& list, CPayerData& payer, int period)
    : m_doc(doc)
    , m_list(list)
    , m_payer(payer)
    , m_period(period)
{
}

void CDTAListState::Init()
{
    m_processingDate = int32_t(m_doc.GetSettings().paymentSetting1);
    m_dateText = FormatDayNumber(m_doc.GetDefaultFormat(), m_processingDate);
    m_rows.clear();
    for (int i = 0; i < m_list.GetCount(true); ++i)
        if (!m_list.GetAt(i).IsMerged())
            m_rows.push_back(i);
}

std::array<std::string, CDTAListState::kColumns> CDTAListState::RowTexts(int row) const
{
    const CDTAObject& o = m_list.GetAt(m_rows.at(size_t(row)));
    return {Flat(o.name),
            Flat(o.address + ", " + o.postalCode + " " + o.town),
            o.account,
            o.clearing,
            FormatFract64(m_doc.GetDefaultFormat(), o.amount),
            std::string(),
            std::string(),
            o.error != 0 ? Flat(LangString(unsigned(o.error))) : std::string()};
}

bool CDTAListState::RowMarked(int row, Column column) const
{
    const CDTAObject& o = m_list.GetAt(m_rows.at(size_t(row)));
    return column == kDtaColumn ? o.dta != 0 : column == kOpaeColumn ? o.opae != 0 : false;
}

CDTAListState::RowState CDTAListState::GetRowState(int row) const
{
    const CDTAObject& o = m_list.GetAt(m_rows.at(size_t(row)));
    if (o.error != 0)
        return RowState::Error;
    if (o.alreadyPaid != 0)
        return RowState::AlreadyPaid;
    return o.link > 0 ? RowState::Written : RowState::Normal;
}

std::string CDTAListState::CountText(PaymentKind kind) const
{
    int dtaCount = 0, opaeCount = 0;
    Fract64 dtaTotal, opaeTotal;
    m_list.GetTotals(dtaCount, dtaTotal, opaeCount, opaeTotal);
    return std::to_string(kind == PaymentKind::Dta ? dtaCount : opaeCount) + "/" +
           std::to_string(m_list.GetCount(false));
}

std::string CDTAListState::TotalText(PaymentKind kind) const
{
    int dtaCount = 0, opaeCount = 0;
    Fract64 dtaTotal, opaeTotal;
    m_list.GetTotals(dtaCount, dtaTotal, opaeCount, opaeTotal);
    return Fract64ToText(kind == PaymentKind::Dta ? dtaTotal : opaeTotal, 1, 2, false, false);
}

bool CDTAListState::WriteEnabled(PaymentKind kind) const
{
    bool anyOpae = false, anyDta = false, anyWritten = false;
    m_list.GetMarkState(anyOpae, anyDta, anyWritten);
    return kind == PaymentKind::Dta ? anyDta : anyOpae;
}

std::string CDTAListState::CancelText() const
{
    bool anyOpae = false, anyDta = false, anyWritten = false;
    m_list.GetMarkState(anyOpae, anyDta, anyWritten);
    return LangString(anyWritten ? kStrDone : kStrCancel);
}

void CDTAListState::OnClick(int row, Column column)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    CDTAObject& o = m_list.GetAt(m_rows[size_t(row)]);
    if (o.error != 0) {
        Message(o.error);
        return;
    }
    if (column == kDtaColumn) {
        if (o.dta != 0)
            o.dta = 0;
        else if (m_list.dtaImpossible != 0)
            Message(m_list.dtaError != 0 ? m_list.dtaError : kMsgNoDta);
        else
            o.dta = 1, o.opae = 0;
    } else if (column == kOpaeColumn) {
        if (o.opae != 0)
            o.opae = 0;
        else if (m_list.opaeImpossible != 0)
            Message(kMsgNoOpae);
        else
            o.opae = 1, o.dta = 0;
    }
}

void CDTAListState::OnMarkNone()
{
    for (int i : m_rows)
        m_list.GetAt(i).dta = m_list.GetAt(i).opae = 0;
}

void CDTAListState::OnMarkAll()
{
    for (int i : m_rows) {
        CDTAObject& o = m_list.GetAt(i);
        if (o.error != 0)
            continue;
        const bool opae = m_list.opaeImpossible == 0 && !(m_list.dtaImpossible == 0 && !o.clearing.empty());
        o.opae = opae ? 1 : 0;
        o.dta = opae ? 0 : 1;
    }
}

void CDTAListState::OnWrite(PaymentKind kind)
{
    int32_t date = 0;
    if (const int error = ParseDateText(nullptr, m_dateText.c_str(), date, 1950); error != 0) {
        Message(error);
        return;
    }
    if (kind == PaymentKind::Dta && m_list.dtaError != 0) {
        Message(m_list.dtaError);
        return;
    }
    m_doc.GetSettings().paymentSetting1 = uint32_t(date);
    std::string sender;
    if (kind == PaymentKind::Dta)
        m_doc.GetCompany()->GetText(sender, rub::SpecialFieldId(rub::kSpecialDtaSender), -1, 0);
    bool allWritten = false;
    const int result =
        WritePaymentFile(m_doc, m_payer, m_list, kind, date, m_period,
                         kind == PaymentKind::Dta ? DtaSenderId(sender) : std::string(), allWritten);
    if (result == 0 && allWritten)
        m_closed = true;
}
