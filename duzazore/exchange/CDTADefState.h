#pragma once
// The payment definition dialog (240): the name, the two options and the
// calculations of a working copy of a definition. The calculations are
// edited in the calculation editor, which this program does not have yet:
// their buttons stay disabled.
#include <string>

#include "duzazore/document/CDTADef.h"
#include "platform/DialogState.h"

class CDTADefState : public platform::DialogState {
public:
    static constexpr int kTemplate = 240;
    static constexpr int kName = 260;
    static constexpr int kRegroup = 901;
    static constexpr int kSalaryPayment = 902;

    // Works on def (the caller's copy) and the name text.
    CDTADefState(CDTADef& def, const std::string& name);

    // The calculation buttons: control id, the element and its editor title.
    struct CalcButton {
        int id;
        CDTADef::Element element;
        int title;
    };
    static const CalcButton kCalcButtons[CDTADef::kElements];
    // Whether the calculations can be edited.
    static bool CalculationsEditable() { return false; }

    // Reads the boxes back into the copy.
    void OnOK();

    CDTADef& m_def;
    std::string m_name;
    bool m_regroup;
    bool m_salaryPayment;
};
