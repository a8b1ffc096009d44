#pragma once
// The payment definition dialog (240): the name, the two options and the
// calculations of a working copy of a definition, each edited in the
// calculation editor on the definition's item table.
#include <string>

#include "duzazore/document/CDTADef.h"
#include "platform/DialogState.h"

class CCalcDocument;

class CDTADefState : public platform::DialogState {
public:
    static constexpr int kTemplate = 240;
    static constexpr int kName = 260;
    static constexpr int kRegroup = 901;
    static constexpr int kSalaryPayment = 902;

    // Works on def (the caller's copy) and the name text; the document, when
    // given, names the salary reasons of the calculations.
    CDTADefState(CDTADef& def, const std::string& name, CCalcDocument* document = nullptr);

    // The calculation buttons: control id, the element and its editor title.
    struct CalcButton {
        int id;
        CDTADef::Element element;
        int title;
    };
    static const CalcButton kCalcButtons[CDTADef::kElements];
    // The calculation of button id in the editor, titled by the element;
    // on OK the copy takes the new text (true).
    bool EditCalculation(int id);

    // Reads the boxes back into the copy.
    void OnOK();

    CDTADef& m_def;
    CCalcDocument* m_document;
    std::string m_name;
    bool m_regroup;
    bool m_salaryPayment;
};
