#pragma once
// "Données d'un employé" (dialog 148): the employee already has data saved
// for the month; "Editer" works on the employee's data, "Consulter" shows
// the data that served for that month.
#include <string>

#include "platform/DialogState.h"

class CEmplDataChoiceState : public platform::DialogState {
public:
    static constexpr int kTemplate = 148;
    static constexpr int kName = 1072;
    static constexpr int kMonth = 1073;
    static constexpr int kEdit = 1;
    static constexpr int kConsult = 3;

    CEmplDataChoiceState(std::string name, std::string month)
        : m_name(std::move(name))
        , m_month(std::move(month))
    {
    }

    std::string m_name;
    // The month as it follows "au mois " ("de Janvier").
    std::string m_month;
    bool m_consult = false;
};
