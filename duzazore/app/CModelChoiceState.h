#pragma once
// Dialog 259 "NORVALE": the model a new payroll file starts from, the
// standard one, the alternative one of the installation or none. The choice
// is remembered for the next new file of the process.
#include <string>

#include "platform/DialogState.h"

class CModelChoiceState : public platform::DialogState {
public:
    static constexpr int kTemplate = 259;
    static constexpr int kFirstModel = 400;
    static constexpr int kSecondModel = 401;
    static constexpr int kNoModel = 402;
    // "Choisir le modèle à utiliser :", numbered just before the choices.
    static constexpr int kPrompt = 399;
    enum Choice { kStandard = 0, kAlternative = 1, kNone = 2 };

    // Without a second model its choice is hidden, and a remembered choice
    // of it falls back to the standard model.
    CModelChoiceState(std::string first, std::string second);

    bool SecondShown() const { return !m_second.empty(); }
    // After OK: the choice checked is remembered.
    void Accept() { Remembered() = m_checked; }
    // The path the remembered choice names; empty for none.
    std::string ChosenPath() const;

    // The choice of the process, the standard model at first.
    static int& Remembered();

    std::string m_first;
    std::string m_second;
    // The choice checked in the dialog.
    int m_checked;
};
