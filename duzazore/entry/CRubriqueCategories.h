#pragma once
// The category boxes of the field lists (boxes 901 to 914) and their preset
// radios (406 to 417): the rules that keep the boxes consistent, the list
// request they make and which boxes may be changed.
#include <array>

#include "duzazore/entry/RubriqueListFill.h"

class CRubriqueCategories {
public:
    static constexpr int kFirstBox = 901;
    static constexpr int kBoxCount = 14;
    static constexpr int kFirstPreset = 406;
    static constexpr int kLastPreset = 417;
    static constexpr int kContextuelPreset = 406;

    enum Bit : int {
        kContextuel = 0x1,
        kDonnees = 0x2,
        kInd = 0x4,
        kDed = 0x8,
        kBrut = 0x10,
        kDeterm = 0x20,
        kCoef = 0x40,
        kValeur = 0x80,
        kNumerique = 0x100,
        kAlphanum = 0x200,
        kDate = 0x400,
        kOuiNon = 0x800,
        kEmploye = 0x1000,
        kEmployeur = 0x2000,
    };

    // The mask of a preset radio 407 to 417; 0 for any other.
    static int PresetMask(int radio);

    // Every box checked, no preset.
    void CheckAll() { m_mask = (1 << kBoxCount) - 1; }
    // Checks exactly the boxes of the mask.
    void SetCategories(int mask) { m_mask = mask & ((1 << kBoxCount) - 1); }
    // A preset radio: its mask (406 checks Contextuel only), then Apply.
    void ApplyPreset(int radio);
    // The chooser's start for a designer object kind (506 to 514).
    void ApplyObjectKind(int objectKind);
    // The user set box 901 to 914 to checked: the consistency rules, Apply,
    // and the preset radio cleared unless the list turned contextual.
    void OnBoxClicked(int boxId, bool checked);
    // The consistency rules; the request the boxes make.
    void Apply();

    bool IsChecked(int boxId) const { return (m_mask & BitOf(boxId)) != 0; }
    bool IsEnabled(int boxId) const;
    int Mask() const { return m_mask; }
    // The checked preset radio; 0 for none.
    int Preset() const { return m_preset; }
    // The kind mask and request word of the last Apply.
    int KindMask() const { return m_kindMask; }
    int RequestWord() const { return m_requestWord; }

    static int BitOf(int boxId) { return 1 << (boxId - kFirstBox); }

private:
    bool Has(int bits) const { return (m_mask & bits) != 0; }
    void Set(int bit, bool on) { m_mask = on ? (m_mask | bit) : (m_mask & ~bit); }

    int m_mask = 0;
    int m_preset = 0;
    int m_kindMask = 0;
    int m_requestWord = 0;
};
