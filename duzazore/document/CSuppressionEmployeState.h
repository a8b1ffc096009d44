#pragma once
// Dialog 103 "Suppression d'un employé": asks before an employee leaves the
// file for good. "Annuler" is the default answer.
#include <string>

#include "platform/DialogState.h"

class CSuppressionEmployeState : public platform::DialogState {
public:
    static constexpr int kTemplate = 103;
    static constexpr int kName = 1024;
    static constexpr int kQuestion = 1215;      // "Voulez-vous vraiment supprimer"
    static constexpr int kWhere = 1217;         // "de la base de données ?"
    static constexpr int kWarningFrame = 1219;  // "ATTENTION"
    static constexpr int kWarning = 1218;       // the frame's text

    explicit CSuppressionEmployeState(std::string name)
        : m_name(std::move(name))
    {
    }

    std::string m_name;
};
