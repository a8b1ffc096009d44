#include "duzazore/document/CDonneesEntrepriseState.h"

std::string CDonneesEntrepriseState::EditText() const
{
    std::string text;
    for (char c : m_text) {
        if (c != '\r')
            text += c;
    }
    return text;
}

void CDonneesEntrepriseState::SetEditText(const std::string& text)
{
    m_text.clear();
    for (char c : text) {
        if (c == '\n')
            m_text += '\r';
        if (c != '\r')
            m_text += c;
    }
}
