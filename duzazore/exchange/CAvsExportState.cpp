#include "duzazore/exchange/CAvsExportState.h"

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/PaymentText.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "platform/UiService.h"

namespace {

const char* const kEmployerNumber = "EVMLPU4H5";
const char* const kEmployerName = "WV3LWYXT5";
const char* const kEmployerAddress = "DNAKVHE35";
const char* const kEmployerPostalCode = "BMPB1A2T5";
const char* const kEmployerTown = "KSUJHLHK5";

std::string CompanyText(const CDuzazoreDoc& doc, const char* ref)
{
    std::string text;
    if (doc.GetCompany() != nullptr)
        doc.GetCompany()->GetEditTextByRef(text, ref, -1, 0, false);
    return text;
}

}  // namespace

CAvsExportState::CAvsExportState(const CDuzazoreDoc& doc)
{
    m_number = CompanyText(doc, kEmployerNumber);
    KeepDigits(m_number);
    m_name = CompanyText(doc, kEmployerName);
    StringToUpper(m_name);
    m_postalCode = CompanyText(doc, kEmployerPostalCode);
    m_town = CompanyText(doc, kEmployerTown);
    m_address = CompanyText(doc, kEmployerAddress);
    m_address = m_address.substr(0, m_address.find('\r'));
    for (unsigned id = kStrFirstCategory;; ++id) {
        const std::string text = LangString(id);
        if (text.empty())
            break;
        const size_t colon = text.find(": ");
        m_codes.push_back(text.substr(0, colon));
        m_descriptions.push_back(colon == std::string::npos ? std::string() : text.substr(colon + 2));
    }
}

std::string CAvsExportState::Description() const
{
    return m_category >= 0 && m_category < int(m_descriptions.size()) ? m_descriptions[size_t(m_category)]
                                                                      : std::string();
}

bool CAvsExportState::OnOK() const
{
    if (m_ventilation.size() == kVentilationWidth)
        return true;
    platform::MessageBoxNumber(LangActiveTable(), kMsgVentilationRequired, {}, platform::Buttons::Ok,
                               platform::Icon::Warning);
    return false;
}

AvsEmployer CAvsExportState::Employer() const
{
    AvsEmployer employer;
    employer.number = m_number;
    employer.name = m_name;
    employer.address = m_address;
    employer.postalCode = m_postalCode;
    employer.town = m_town;
    employer.ventilationCode = m_ventilation;
    if (m_category >= 0 && m_category < int(m_codes.size()))
        employer.categoryCode = m_codes[size_t(m_category)];
    return employer;
}

void OnExporterAvs(CDuzazoreDoc& doc)
{
    CAvsExportState state(doc);
    const std::string shown = state.m_number;
    do {
        if (platform::Ui().RunDialog(CAvsExportState::kTemplate, state) != platform::kOk)
            return;
    } while (!state.OnOK());
    if (state.m_number != shown && doc.IsWritable() && doc.GetCompany() != nullptr) {
        doc.GetCompany()->SetFromTextByRef(state.m_number, kEmployerNumber, -1, 0);
        doc.SetModifiedFlag(1);
    }
    WriteAvsFile(doc, state.Employer());
}
