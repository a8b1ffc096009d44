/*
 * Collects the employer data for the AVS file from the company's values, lets the user correct it
 * in a dialog, and keeps the corrections in the document before the file is written. The state is
 * filled on construction, and an untouched copy taken before the dialog opens later tells which
 * values were edited. An accepted dialog must still pass the state's own check, otherwise it opens
 * again. The personnel category is the one choice that goes to the file without being stored in
 * the company.
 */
#include "duzazore/exchange/CAvsExportState.h"

#include <tuple>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/PaymentText.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/AvsPersonnelCategories.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "platform/UiService.h"

namespace {

// The company's items of the employer data: the declared value (E.Valeur,
// sub-field 5) goes to the file; the item's own value (sub-field 1) stands
// in until one is declared. The member number has no such stand-in.
const char* const kEmployerNumber = "EVMLPU4H";
const char* const kEmployerName = "WV3LWYXT";
const char* const kEmployerAddress = "DNAKVHE3";
const char* const kEmployerPostalCode = "BMPB1A2T";
const char* const kEmployerTown = "KSUJHLHK";
// The company's default ventilation code, its own value: the code of the
// last export, proposed at the next one.
const char* const kDefaultVentilation = "VENTAVSD";

// The sub-field digit is appended to the item to form the reference: "WV3LWYXT" and '5' give
// "WV3LWYXT5". Without a company the text is empty.
std::string CompanyText(const CDuzazoreDoc& doc, const char* item, char subField)
{
    std::string text;
    if (doc.GetCompany() != nullptr)
        doc.GetCompany()->GetEditTextByRef(text, item + std::string(1, subField), -1, 0, false);
    return text;
}

std::string Declared(const CDuzazoreDoc& doc, const char* item)
{
    const std::string declared = CompanyText(doc, item, '5');
    return declared.empty() ? CompanyText(doc, item, '1') : declared;
}

std::string FirstLine(const std::string& text)
{
    // Without a '\r', find gives npos and substr keeps the whole text.
    return text.substr(0, text.find('\r'));
}

}  // namespace

CAvsExportState::CAvsExportState(const CDuzazoreDoc& doc)
{
    m_number = CompanyText(doc, kEmployerNumber, '5');
    // Done before the caller copies the state, as is the upper-casing of the name, so neither
    // counts as an edit in StoreChanges.
    KeepDigits(m_number);
    m_name = Declared(doc, kEmployerName);
    StringToUpper(m_name);
    m_postalCode = Declared(doc, kEmployerPostalCode);
    m_town = Declared(doc, kEmployerTown);
    m_address = FirstLine(Declared(doc, kEmployerAddress));
    m_ventilation = CompanyText(doc, kDefaultVentilation, '1');
    // Both lists are filled in step, because m_category indexes the one as well as the other.
    for (const AvsPersonnelCategory& category : AvsPersonnelCategories()) {
        m_codes.push_back(category.code);
        m_descriptions.push_back(category.description);
    }
}

std::string CAvsExportState::Description() const
{
    return m_category >= 0 && m_category < int(m_descriptions.size()) ? m_descriptions[size_t(m_category)]
                                                                      : std::string();
}

// False sends the user back to the dialog: after a ventilation code of the wrong length, or when
// the shortening of texts is not agreed to.
bool CAvsExportState::OnOK() const
{
    if (m_ventilation.size() != kVentilationWidth) {
        platform::MessageBoxNumber(LangActiveTable(), kMsgVentilationRequired, {}, platform::Buttons::Ok,
                                   platform::Icon::Warning);
        return false;
    }
    const std::string shortened = ShortenedTexts();
    return shortened.empty() || platform::MessageBoxNumber(LangActiveTable(), kMsgTextsShortened, {shortened},
                                                           platform::Buttons::YesNo, platform::Icon::Question,
                                                           1) == platform::kYes;
}

std::string CAvsExportState::ShortenedTexts() const
{
    const std::tuple<int, const std::string*, int> texts[] = {
        {kName, &m_name, kNameWidth}, {kAddress, &m_address, kAddressWidth}, {kTown, &m_town, kTownWidth}};
    std::string lines;
    for (const auto& [control, text, width] : texts) {
        // A text exactly as wide as its field fits and is not listed.
        if (int(text->size()) <= width)
            continue;
        // The town's label is the postal code's: "NPA et localité :".
        std::string label =
            LangString(kTemplate * 100000u + unsigned(control == kTown ? kPostalCode : control));
        // "NPA et localité :" becomes "NPA et localité", since the line adds its own " : ".
        while (!label.empty() && (label.back() == ':' || label.back() == ' '))
            label.pop_back();
        lines += "\n" + label + " : \"" + *text + "\" -> \"" + text->substr(0, size_t(width)) + "\"";
    }
    return lines;
}

// With no category selected the code stays empty, and employees without one of their own get
// blanks in the record.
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

// True only when a value was stored, which is what marks the document modified. A read-only
// document is left alone, yet the export goes on with the typed values.
bool CAvsExportState::StoreChanges(CDuzazoreDoc& doc, const CAvsExportState& shown) const
{
    CValueSet* company = doc.GetCompany();
    if (company == nullptr || !doc.IsWritable())
        return false;
    bool changed = false;
    // Found through the items: the company may hold no value of the item yet.
    const auto store = [&](const std::string& value, const std::string& before, const char* item,
                           const std::string& text, char subField = '5') {
        rub::FieldId id = 0;
        if (value == before || doc.GetTable().FindByRef(item + std::string(1, subField), id) == nullptr)
            return;
        company->SetFromText(text, id, -1, 0, true);
        changed = true;
    };
    store(m_number, shown.m_number, kEmployerNumber, m_number);
    store(m_name, shown.m_name, kEmployerName, m_name);
    // The dialog shows the address's first line: the lines after it stay.
    const std::string address = Declared(doc, kEmployerAddress);
    // The rest starts at the '\r' itself: "Rue A 1\r\nCase 2" edited to "Rue B 3" is stored as
    // "Rue B 3\r\nCase 2".
    const size_t rest = address.find('\r');
    store(m_address, shown.m_address, kEmployerAddress,
          m_address + (rest == std::string::npos ? std::string() : address.substr(rest)));
    store(m_postalCode, shown.m_postalCode, kEmployerPostalCode, m_postalCode);
    store(m_town, shown.m_town, kEmployerTown, m_town);
    store(m_ventilation, shown.m_ventilation, kDefaultVentilation, m_ventilation, '1');
    return changed;
}

void OnExporterAvs(CDuzazoreDoc& doc)
{
    CAvsExportState state(doc);
    const CAvsExportState shown = state;
    // The same state is shown again after a refusal, so what was typed is kept; cancelling leaves
    // before anything is stored.
    do {
        if (platform::Ui().RunDialog(CAvsExportState::kTemplate, state) != platform::kOk)
            return;
    } while (!state.OnOK());
    if (state.StoreChanges(doc, shown))
        doc.SetModifiedFlag(1);
    // The corrections are already in the document here, so they stay even when the file choice is
    // cancelled or the writing fails.
    WriteAvsFile(doc, state.Employer());
}
