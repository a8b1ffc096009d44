#pragma once
// The AVS export dialog (1620): the employer's data as the file will carry
// it, the default ventilation code and the default personnel category.
#include <string>
#include <vector>

#include "duzazore/exchange/AvsExport.h"
#include "platform/DialogState.h"

class CDuzazoreDoc;

class CAvsExportState : public platform::DialogState {
public:
    static constexpr int kTemplate = 1620;
    static constexpr int kNumber = 260;
    static constexpr int kName = 261;
    static constexpr int kPostalCode = 262;
    static constexpr int kTown = 263;
    static constexpr int kVentilation = 264;
    static constexpr int kAddress = 265;
    static constexpr int kCategory = 350;
    static constexpr int kDescription = 1215;
    // The widths of the edits.
    static constexpr int kNumberWidth = 14;
    static constexpr int kNameWidth = 20;
    static constexpr int kPostalCodeWidth = 4;
    static constexpr int kTownWidth = 14;
    static constexpr int kVentilationWidth = 2;
    static constexpr int kAddressWidth = 20;
    // "Le code de ventilation est obligatoire" (own number).
    static constexpr int kMsgVentilationRequired = 162090001;
    // What the code is and where the file puts the AVS number (own text).
    static constexpr int kExplanation = 1216;
    // "The file keeps only the first characters of these texts: %1 ...
    // Export with them shortened?" (own number).
    static constexpr int kMsgTextsShortened = 43154;

    // The company's employer data (its declared values, else its own), its
    // default ventilation code as stored, the first category.
    explicit CAvsExportState(const CDuzazoreDoc& doc);

    // The categories' codes as the combo shows them ("P  ", "PA ", ...).
    const std::vector<std::string>& CategoryCodes() const { return m_codes; }
    // The chosen category's description.
    std::string Description() const;
    // OK: false after the message when the ventilation code has not exactly
    // two characters, or when texts longer than their fields of the file
    // are named and the clerk does not export them shortened.
    bool OnOK() const;
    // The texts the file cuts to its fields' widths, one line each: the
    // field's label, the text and what the file keeps of it.
    std::string ShortenedTexts() const;
    // The dialog's values for the file.
    AvsEmployer Employer() const;
    // The employer data changed from what was shown stored back as the
    // company's declared values, and a changed ventilation code as its
    // default code, so that the next export proposes them; only on a
    // writable document. True when something was stored.
    bool StoreChanges(CDuzazoreDoc& doc, const CAvsExportState& shown) const;

    std::string m_number;
    std::string m_name;
    std::string m_postalCode;
    std::string m_town;
    std::string m_ventilation;
    std::string m_address;
    int m_category = 0;

private:
    std::vector<std::string> m_codes;
    std::vector<std::string> m_descriptions;
};

// Command 32850 "Exporter AVS (caisse 22)": dialog 1620 until its values are
// accepted or it is cancelled, the changed employer data and ventilation
// code stored back (on a writable document, then marked modified), then the
// file.
inline constexpr int kCmdExportAvs = 32850;
void OnExporterAvs(CDuzazoreDoc& doc);
