#pragma once
// Dialog 129 (German 130) "Ouvrir": the documents of the current type found
// in the working folder, under the row "Exemple"; OK names the chosen file,
// the new-year button a year still to be created.
#include <string>
#include <vector>

#include "platform/DialogState.h"
#include "quillfen/QuillfenTemplates.h"

namespace quillfen {

// A document found in the working folder.
struct SuiteDocEntry {
    std::string fileName;
    // The four characters before the last '.', empty for a fixed document.
    std::string yearText;
};

class CSuiteOpenState : public platform::DialogState {
public:
    static constexpr int kFrench = 129;
    static constexpr int kGerman = 130;
    static constexpr int kList = 1000;
    static constexpr int kNewYearButton = 1002;

    enum Mode { kModeList = 0, kModeNewYear = 1, kModeSos = 2 };
    enum Flag { kFlagNewYear = 1, kFlagExample = 4 };

    struct Row {
        std::string text;
        int entry = -1;  // -1: the row "Exemple"
    };

    // path: the document the caller proposes (may be empty).
    CSuiteOpenState(std::string folder, int mode, std::string path);

    int Template() const;
    // The title in place of the template's, empty for the template's own.
    std::string Title() const;
    // Fills the entries and rows and selects the row of the dialog's year.
    void Open();
    bool NewYearButtonShown() const;
    bool OkEnabled() const { return m_selected >= 0 && m_selected < int(m_rows.size()); }
    // OK or a double click on a row: true when the dialog ends with OK; an
    // example that is missing is told and the dialog stays.
    bool Ok();
    // The new-year button: true when a year was chosen (the dialog then
    // ends with OK).
    bool NewYear();
    // The new-year dialog from the dialog's year: 1 chosen, 2 cancelled.
    int RunNewYearStep();

    std::string m_folder;
    int m_mode;
    int m_year;
    int m_flags = 0;
    std::string m_chosen;
    std::vector<SuiteDocEntry> m_entries;
    std::vector<Row> m_rows;
    int m_selected = -1;

private:
    void FillEntries();
};

}  // namespace quillfen
