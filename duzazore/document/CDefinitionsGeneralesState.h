#pragma once
// Dialog 253 "Définitions générales": whether the AC base and the
// professional-contribution base are the AVS base, and whether the file is
// saved without asking.
#include "platform/DialogState.h"

class CDefinitionsGeneralesState : public platform::DialogState {
public:
    static constexpr int kTemplate = 253;
    static constexpr int kAcSameAsAvs = 901;
    static constexpr int kProfessionalSameAsAvs = 902;
    static constexpr int kAlwaysSave = 903;

    bool m_acSameAsAvs = false;
    bool m_professionalSameAsAvs = false;
    bool m_alwaysSave = false;
};
