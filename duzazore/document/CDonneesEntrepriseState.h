#pragma once
// Dialog 180 "Données de l'entreprise": the user's free notes about the
// company, several lines.
#include <string>

#include "platform/DialogState.h"

class CDonneesEntrepriseState : public platform::DialogState {
public:
    static constexpr int kTemplate = 180;
    static constexpr int kFrame = 1215;  // "Données utilisateur"
    static constexpr int kText = 260;

    explicit CDonneesEntrepriseState(std::string text)
        : m_text(std::move(text))
    {
    }

    // The text as the edit shows it (lines end with LF) and as typed there.
    std::string EditText() const;
    void SetEditText(const std::string& text);

    // Lines end with CR LF, as the file keeps them.
    std::string m_text;
};
