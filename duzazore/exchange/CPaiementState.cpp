#include "duzazore/exchange/CPaiementState.h"

#include <memory>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/Formatting.h"
#include "duzazore/document/CDTADef.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CTransferBridge.h"
#include "duzazore/exchange/CDTADefState.h"
#include "duzazore/exchange/PaymentCollection.h"
#include "platform/UiService.h"

namespace {

constexpr int kStrAll = 42007;      // "(tous)"
constexpr int kStrOther = 800;      // "autre..."
constexpr int kStrNoPayment = 454;  // "Aucun paiement trouvé pour %1."
constexpr int kStrNew = 40474;      // "Nouvelle"
constexpr int kMaxGroups = 100;
constexpr int kPaymentOperation = 100;

// The parts of a summary entry: the payer key's four parts, then the counts.
std::vector<std::string> Parts(const std::string& entry)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = entry.find(kPayerKeySeparator, start)) != std::string::npos; start = at + 1)
        parts.push_back(entry.substr(start, at - start));
    parts.push_back(entry.substr(start));
    return parts;
}

std::string Flattened(const std::string& address)
{
    std::string text;
    for (size_t i = 0; i < address.size(); ++i) {
        if (address.compare(i, 2, "\r\n") == 0) {
            text += ", ";
            ++i;
        } else if (address[i] == '\n') {
            text += ", ";
        } else {
            text += address[i];
        }
    }
    return text;
}

}  // namespace

CPaiementState::CPaiementState(CDuzazoreDoc& doc, int32_t baseDate)
    : m_doc(doc)
    , m_baseDate(baseDate)
    , m_period(doc.GetCurrentPeriod())
{
}

void CPaiementState::Init()
{
    // Tomorrow, whatever the file's year or period: the bank needs a day to
    // process. After a first round the clerk's date (kept by the document)
    // stays.
    m_proposedDate = m_baseDate + 1;
    const int32_t chosen = m_date != 0 ? int32_t(m_doc.GetSettings().paymentSetting1) : 0;
    m_dateText = FormatDayNumber(m_doc.GetDefaultFormat(), chosen != 0 ? chosen : m_proposedDate);
    m_periodNames.clear();
    for (int p = 0; p < m_doc.GetPeriodCount(); ++p)
        m_periodNames.push_back(m_doc.GetPeriodName(p));
    m_groups = {{LangString(kStrAll), -1}};
    for (int g = 0; g <= kMaxGroups && g < m_doc.GetGroupCount(); ++g) {
        const std::string name = m_doc.GetGroupName(g);
        if (!name.empty())
            m_groups.emplace_back(name, g);
    }
    FillDefinitions(m_definitionLine);
    m_waitingFilesShown =
        CTransferBridge::Get().Installed() && m_doc.GetTransferClearing(kPaymentOperation, nullptr) >= 0;
    BuildSummary();
}

void CPaiementState::FillDefinitions(int select)
{
    m_definitions.clear();
    int n = 0;
    for (const CDTADef* def = m_doc.GetPaymentDefs(); def != nullptr; def = def->GetNext(), ++n)
        m_definitions.emplace_back(def->GetName().GetText(0, LangGetCurrent()), n);
    m_definitions.emplace_back(LangString(kStrOther), -1);
    m_definitionLine = select >= 0 && select < int(m_definitions.size()) ? select : 0;
}

void CPaiementState::SetDefinition(int line)
{
    m_definitionLine = line;
    BuildSummary();
}

void CPaiementState::SetPeriod(int period)
{
    m_period = period;
    BuildSummary();
}

void CPaiementState::SetGroup(int line)
{
    m_groupLine = line;
    BuildSummary();
}

void CPaiementState::BuildSummary()
{
    m_entries.clear();
    m_missing.clear();
    m_paymentCount = 0;
    m_entryChoice = -1;
    CDTADef* def = m_doc.GetPaymentDef(ChosenDefinition());
    if (ChosenDefinition() < 0 || def == nullptr)
        return;
    m_paymentCount = SummarizePayerAccounts(m_doc, m_entries, *def, m_period, ChosenGroup(), &m_missing);
    const std::vector<std::string> lines = AccountLines();
    for (size_t i = 0; i < lines.size() && m_entryChoice < 0; ++i)
        if (lines[i].find("(0") == std::string::npos)
            m_entryChoice = int(i);
    if (m_entryChoice < 0 && !lines.empty())
        m_entryChoice = 0;
}

std::vector<std::string> CPaiementState::AccountLines() const
{
    std::vector<std::string> lines;
    for (const std::string& entry : m_entries) {
        const std::vector<std::string> parts = Parts(entry);
        lines.push_back(parts.front() + " (" + parts.back() + ")");
    }
    return lines;
}

std::string CPaiementState::PayerText() const
{
    if (m_entryChoice < 0 || m_entryChoice >= int(m_entries.size()))
        return platform::FillArguments(LangString(kStrNoPayment), {m_doc.GetPeriodName(m_period)});
    const std::vector<std::string> parts = Parts(m_entries[size_t(m_entryChoice)]);
    return parts.size() < 5 ? std::string() : parts[1] + "\n" + Flattened(parts[2]) + "\n" + parts[3];
}

bool CPaiementState::ConfigureShown() const
{
    const CDTADef* def = ChosenDefinition() >= 0 ? m_doc.GetPaymentDef(ChosenDefinition()) : nullptr;
    return def == nullptr || !def->IsFromModel() || CDocumentContext::Get().makerMode;
}

bool CPaiementState::OkEnabled() const
{
    if (ChosenDefinition() < 0 || m_entryChoice < 0)
        return false;
    const std::string entry = ChosenEntry();
    return m_redo || entry.find(std::string(1, kPayerKeySeparator) + "0") == std::string::npos;
}

int CPaiementState::ChosenDefinition() const
{
    return m_definitionLine >= 0 && m_definitionLine < int(m_definitions.size())
               ? m_definitions[size_t(m_definitionLine)].second
               : -1;
}

int CPaiementState::ChosenGroup() const
{
    return m_groupLine >= 0 && m_groupLine < int(m_groups.size()) ? m_groups[size_t(m_groupLine)].second : -1;
}

std::string CPaiementState::ChosenEntry() const
{
    return m_entryChoice >= 0 && m_entryChoice < int(m_entries.size()) ? m_entries[size_t(m_entryChoice)]
                                                                       : std::string();
}

void CPaiementState::OnConfigure()
{
    const int chosen = ChosenDefinition();
    CDTADef* existing = chosen >= 0 ? m_doc.GetPaymentDef(chosen) : nullptr;
    auto copy = std::make_unique<CDTADef>();
    std::string name;
    if (existing != nullptr) {
        copy->CopyFrom(*existing, true);
        name = existing->GetName().GetText(0, LangGetCurrent());
    } else {
        if (const CDTADef* first = m_doc.GetPaymentDefs())
            copy->CopyFrom(*first, false);
        copy->SetFromModel(false);
        copy->SetId(m_doc.GetFreePaymentDefId());
        copy->SetDefaultMarker();
        copy->SetTable(&m_doc.GetTable());
        name = LangString(kStrNew);
    }
    CDTADefState state(*copy, name, &m_doc);
    if (platform::Ui().RunDialog(CDTADefState::kTemplate, state) != platform::kOk)
        return;
    m_doc.SetModifiedFlag(1);
    CDTADef* target = existing;
    if (target == nullptr)
        target = CDTADef::Append(m_doc.PaymentDefList(), std::make_unique<CDTADef>());
    if (state.m_name.empty()) {
        CDTADef::Unlink(m_doc.PaymentDefList(), target);
        FillDefinitions(0);
    } else {
        target->CopyFrom(*copy, true);
        target->GetName().SetText(state.m_name, 0, LangGetCurrent());
        int line = 0;
        for (const CDTADef* def = m_doc.GetPaymentDefs(); def != target; def = def->GetNext())
            ++line;
        FillDefinitions(line);
    }
    BuildSummary();
}

bool CPaiementState::OnOK()
{
    int32_t date = 0;
    if (const int error = ParseDateText(nullptr, m_dateText.c_str(), date, 1950); error != 0) {
        platform::MessageBoxNumber(LangActiveTable(), error, {}, platform::Buttons::Ok,
                                   platform::Icon::Warning);
        return false;
    }
    m_date = date;
    return true;
}
