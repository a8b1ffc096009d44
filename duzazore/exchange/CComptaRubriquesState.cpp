#include "duzazore/exchange/CComptaRubriquesState.h"

#include <cstdlib>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/exchange/SalaryExchangeFile.h"
#include "platform/Cp1252.h"

namespace {

constexpr unsigned kStrByCalculation = 40477;  // "< Selon calcul ... >"
constexpr uint32_t kKindPrefix = 0x20000000;
constexpr char kCalculation = '\x01';

std::string Raw(const CRubrique& item, rub::FieldId fieldId, int element)
{
    switch (element) {
    case CComptaRubriquesState::kElementDebit:
        return item.GetCompteDebit(fieldId, true);
    case CComptaRubriquesState::kElementCredit:
        return item.GetCompteCredit(fieldId, true);
    case CComptaRubriquesState::kElementVat:
        return item.GetCodeTva(fieldId, true);
    default:
        return item.GetCompteAnalytique(fieldId, true);
    }
}

void SetRaw(CRubrique& item, rub::FieldId fieldId, int element, const std::string& text)
{
    switch (element) {
    case CComptaRubriquesState::kElementDebit:
        item.SetCompteDebit(fieldId, text);
        break;
    case CComptaRubriquesState::kElementCredit:
        item.SetCompteCredit(fieldId, text);
        break;
    case CComptaRubriquesState::kElementVat:
        item.SetCodeTva(fieldId, text);
        break;
    default:
        item.SetCompteAnalytique(fieldId, text);
        break;
    }
}

// The editor starts from the element's calculation, or from its plain text
// as a text literal.
std::string StartTokens(const CRubriqueTable& table, const std::string& raw)
{
    if (raw.empty())
        return std::string();
    if (raw[0] == kCalculation)
        return raw.substr(1);
    const std::string source = raw[0] == '"' ? raw : "\"" + raw + "\"";
    std::string tokens;
    int errorPos = -1;
    return CompileCalc(nullptr, &table, source, tokens, errorPos) == 1 ? tokens : std::string();
}

}  // namespace

CComptaRubriquesState::CComptaRubriquesState(CDuzazoreDoc& doc)
    : m_doc(doc)
    , m_placeholder(LangString(kStrByCalculation))
{
    m_table.CopyFrom(doc.GetTable());
}

CComptaRubriquesState::Element CComptaRubriquesState::ElementOfEdit(int id)
{
    switch (id) {
    case kDebit:
    case kCalcDebit:
        return kElementDebit;
    case kCredit:
    case kCalcCredit:
        return kElementCredit;
    case kVat:
    case kCalcVat:
        return kElementVat;
    default:
        return kElementAnalytic;
    }
}

void CComptaRubriquesState::Init()
{
    Fill();
    m_secure = m_doc.HasPostingLink();
    const ExchangeFileSettings settings = GetExchangeFileSettings(m_doc);
    m_folder = *settings.folder;
    m_number = std::to_string(ExchangeFileNumber(*settings.number));
    m_row = -1;
    m_fieldId = 0;
    if (!m_rows.empty())
        SelectRow(0);
}

void CComptaRubriquesState::Fill()
{
    m_rows.clear();
    for (const int kind : {rub::kIndemnite, rub::kDeduction, rub::kBase}) {
        for (const CRubrique* item = m_table.GetFirst(); item != nullptr; item = item->GetNext()) {
            if (item->GetGenre() != kind || item->IsSeparator())
                continue;
            if (item->IsUsed(rub::kValeur))
                AddRow(*item, rub::kValeur);
            if (kind == rub::kDeduction && item->IsUsed(rub::kEValeur))
                AddRow(*item, rub::kEValeur);
        }
    }
}

void CComptaRubriquesState::AddRow(const CRubrique& item, int subField)
{
    Row row;
    row.fieldId = rub::MakeFieldId(item.GetNumero(), subField);
    row.number = item.GetFieldNum(subField);
    row.name = item.GetName(rub::FieldId(uint32_t(row.fieldId) | kKindPrefix));
    for (int e = 0; e < kElements; ++e)
        row.elements[e] = Shown(Raw(item, row.fieldId, e));
    m_rows.push_back(std::move(row));
}

std::string CComptaRubriquesState::Shown(const std::string& raw) const
{
    return !raw.empty() && raw[0] == kCalculation ? m_placeholder : raw;
}

CRubrique* CComptaRubriquesState::CurrentItem() const
{
    return m_fieldId != 0 ? m_table.FindByNumber(m_fieldId) : nullptr;
}

void CComptaRubriquesState::SelectRow(int row)
{
    StoreRow();
    if (row < 0 || row >= int(m_rows.size()))
        return;
    m_row = row;
    m_fieldId = m_rows[size_t(row)].fieldId;
    LoadRow();
}

void CComptaRubriquesState::LoadRow()
{
    CRubrique* item = CurrentItem();
    if (item == nullptr)
        return;
    m_loading = true;
    for (int e = 0; e < kElements; ++e)
        m_edits[e] = Shown(Raw(*item, m_fieldId, e));
    m_libelle = item->GetLibelle(m_fieldId, false);
    m_loading = false;
    m_mode = item->GetModeCompta(m_fieldId);
}

void CComptaRubriquesState::StoreElements()
{
    CRubrique* item = CurrentItem();
    if (item == nullptr)
        return;
    for (int e = 0; e < kElements; ++e)
        if (m_edits[e] != m_placeholder)
            SetRaw(*item, m_fieldId, e, m_edits[e]);
}

void CComptaRubriquesState::StoreRow()
{
    CRubrique* item = CurrentItem();
    if (item == nullptr)
        return;
    StoreElements();
    item->SetModeCompta(m_fieldId, int16_t(m_mode));
    item->SetLibelle(m_fieldId, m_libelle);
}

void CComptaRubriquesState::RefreshRow()
{
    if (m_row < 0 || m_row >= int(m_rows.size()))
        return;
    for (int e = 0; e < kElements; ++e)
        m_rows[size_t(m_row)].elements[e] = m_edits[e];
}

void CComptaRubriquesState::EditElement(Element element, const std::string& text)
{
    m_edits[element] = text;
    if (m_loading)
        return;
    StoreElements();
    RefreshRow();
}

void CComptaRubriquesState::OnCalcul(Element element)
{
    CRubrique* item = CurrentItem();
    if (item == nullptr)
        return;
    std::string tokens = StartTokens(m_table, Raw(*item, m_fieldId, element));
    if (!CCalculState::Edit(&m_doc, &m_table, item->GetName(m_fieldId), tokens, m_fieldId))
        return;
    m_focus = 0;
    if (tokens.empty()) {
        SetRaw(*item, m_fieldId, element, std::string());
        m_edits[element].clear();
        const int edits[kElements] = {kDebit, kCredit, kVat, kAnalytic};
        m_focus = edits[element];
    } else {
        SetRaw(*item, m_fieldId, element, kCalculation + tokens);
        m_edits[element] = m_placeholder;
    }
    RefreshRow();
}

std::string CComptaRubriquesState::BrowseFileName() const
{
    return BuildExchangeFileName(m_folder, std::atoi(m_number.c_str()));
}

void CComptaRubriquesState::OnBrowsed(const std::string& path)
{
    const std::string text = platform::Utf8ToCp1252(path);
    const size_t separator = text.find_last_of("/\\");
    m_folder = separator == std::string::npos ? std::string() : text.substr(0, separator + 1);
}

void CComptaRubriquesState::OnOK()
{
    StoreRow();
    if (m_secure)
        return;
    const ExchangeFileSettings settings = GetExchangeFileSettings(m_doc);
    *settings.folder = m_folder;
    // The file's 16-bit field holds 1 to 32767; an unreadable number starts
    // again at 1.
    *settings.number = ExchangeFileNumber(std::atoi(m_number.c_str()));
}

void CComptaRubriquesState::StoreDefinitions()
{
    for (const CRubrique* item = m_table.GetFirst(); item != nullptr; item = item->GetNext()) {
        CRubrique* target = m_doc.GetTable().FindByNumber(rub::MakeFieldId(item->GetNumero(), rub::kValeur));
        if (target == nullptr)
            continue;
        for (const int k : {rub::kValeur, rub::kEValeur}) {
            const CRubField& from = *item->GetField(k);
            CRubField& to = *target->GetField(k);
            to.compteDebit = from.compteDebit;
            to.compteCredit = from.compteCredit;
            to.compteAnalytique = from.compteAnalytique;
            to.codeTva = from.codeTva;
            to.libelle = from.libelle;
            to.modeCompta = from.modeCompta;
        }
    }
}
