#pragma once
// The question of the salary import about an employee that does not exist
// (dialog 258): "Oui" (OK), "Oui pour tous" and "Non" (Cancel).
#include <string>

#include "platform/DialogState.h"

class CImportQuestionState : public platform::DialogState {
public:
    static constexpr int kTemplate = 258;
    static constexpr int kQuestion = 1215;
    static constexpr int kCreate = 1216;  // "Voulez-vous créer un nouvel employé ?"
    static constexpr int kYesToAll = 6;

    std::string m_question;
};
