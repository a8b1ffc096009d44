#include "duzazore/entry/CRubriqueCategories.h"

namespace {

constexpr int kPresetMasks[] = {0x3D02, 0x3DE4, 0x3DE8, 0x1110, 0x1D2C, 0x314C,
                                0x3D8C, 0x31FE, 0x3202, 0x342E, 0x382E};

}  // namespace

int CRubriqueCategories::PresetMask(int radio)
{
    if (radio <= kContextuelPreset || radio > kLastPreset)
        return 0;
    return kPresetMasks[radio - kContextuelPreset - 1];
}

void CRubriqueCategories::ApplyPreset(int radio)
{
    if (radio == kContextuelPreset)
        Set(kContextuel, true);
    else
        SetCategories(PresetMask(radio));
    m_preset = radio;
    Apply();
}

void CRubriqueCategories::ApplyObjectKind(int objectKind)
{
    switch (objectKind) {
    case 506:
        ApplyPreset(415);
        break;
    case 507:
        SetCategories(kDonnees | kInd | kDed | kDeterm | kEmploye | kEmployeur);
        m_preset = 0;
        Apply();
        break;
    case 508:
        ApplyPreset(416);
        break;
    case 509:
        ApplyPreset(412);
        break;
    case 511:
        ApplyPreset(417);
        break;
    case 514:
        ApplyPreset(413);
        break;
    default:
        ApplyPreset(kContextuelPreset);
        break;
    }
}

void CRubriqueCategories::OnBoxClicked(int boxId, bool checked)
{
    Set(BitOf(boxId), checked);
    if (boxId == kFirstBox + 12 || boxId == kFirstBox + 13) {
        // One of Employé and Employeur always stays checked.
        if (!checked)
            Set(boxId == kFirstBox + 12 ? kEmployeur : kEmploye, true);
        Apply();
        return;
    }
    Apply();
    if (!Has(kContextuel))
        m_preset = 0;
}

void CRubriqueCategories::Apply()
{
    m_kindMask = 0;
    m_requestWord = 0;
    if (Has(kContextuel)) {
        m_preset = kContextuelPreset;
        return;
    }
    m_kindMask = (Has(kDonnees) ? 1 : 0) | (Has(kInd) ? 2 : 0) | (Has(kDed) ? 4 : 0) | (Has(kBrut) ? 8 : 0);
    const bool indOrDed = Has(kInd | kDed);
    if (!indOrDed)
        m_mask &= ~(kDeterm | kValeur | kCoef);
    if (!Has(kDonnees)) {
        Set(kAlphanum, false);
        if (!Has(kDeterm))
            m_mask &= ~(kDate | kOuiNon);
    }
    if (!Has(kDonnees | kInd | kDed)) {
        Set(kEmploye, true);
        Set(kEmployeur, false);
    }
    if (indOrDed && !Has(kDeterm | kCoef))
        Set(kValeur, true);
    if (!Has(kDate | kAlphanum | kOuiNon))
        Set(kNumerique, true);

    int word = 0;
    if (Has(kDeterm))
        word |= 0x200;
    if (Has(kEmploye))
        word |= 0x2000 | (Has(kCoef) ? 0x400 : 0) | (Has(kValeur) ? 0x100 : 0);
    if (Has(kEmployeur))
        word |= 0x20000 | (Has(kCoef) ? 0x800 : 0) | (Has(kValeur) ? 0x1000 : 0);
    if (Has(kNumerique))
        word |= 0x11;
    if (Has(kAlphanum))
        word |= 0x2;
    if (Has(kDate))
        word |= 0x4;
    if (Has(kOuiNon))
        word |= 0x8;
    m_requestWord = word;
}

bool CRubriqueCategories::IsEnabled(int boxId) const
{
    const int bit = BitOf(boxId);
    if (Has(kContextuel))
        return bit == kContextuel;
    switch (bit) {
    case kDeterm:
    case kValeur:
    case kCoef:
        return Has(kInd | kDed);
    case kAlphanum:
        return Has(kDonnees);
    case kDate:
    case kOuiNon:
        return Has(kDonnees | kDeterm);
    case kEmployeur:
        return Has(kDonnees | kInd | kDed);
    default:
        return true;
    }
}
