#pragma once
// Dialog 244 "Nouvelle rubrique": how a new allowance or deduction is built
// (name, determinant, coefficient and its unit, employer part, and for a
// coefficient in percent the base that gives the determinant).
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CRubriqueTable;

class CNouvelleRubriqueState : public platform::DialogState {
public:
    static constexpr int kTemplate = 244;
    static constexpr int kName = 260;
    static constexpr int kDeterminant = 901;
    static constexpr int kCoefficient = 902;
    static constexpr int kEmployerPart = 903;
    static constexpr int kNombre = 400;
    static constexpr int kHeures = 401;
    static constexpr int kJours = 402;
    static constexpr int kPourcent = 403;
    static constexpr int kBaseLabel = 1217;
    static constexpr int kBaseCombo = 350;
    static constexpr int kPrefixLabel = 1215;

    struct Entry {
        std::string text;
        int value;
    };

    // kind 2 (allowance) or 4 (deduction).
    CNouvelleRubriqueState(const std::string& prefix, int kind, const CRubriqueTable& table);

    // Checks determinant and coefficient, chooses "Nombre", fills the combo.
    void Open();
    // The controls as the user left them; the combo filled again when the
    // name or the boxes changed it.
    void SetName(const std::string& name);
    void SetCheck(int box, bool on);
    void SetUnitRadio(int radio);
    void SelectBase(int index) { m_selected = index; }

    bool IsOkEnabled() const { return !m_name.empty(); }
    bool AreUnitsEnabled() const { return m_coefficient; }
    bool IsBaseShown() const { return m_determinant && m_coefficient && m_unitRadio == kPourcent; }
    bool IsEmployerShown() const { return m_kind == 4; }
    const std::vector<Entry>& BaseEntries() const { return m_entries; }
    int SelectedBase() const { return m_selected; }
    int UnitRadio() const { return m_unitRadio; }
    bool IsChecked(int box) const;

    // OK: the unit and the determining base from the controls.
    void OnOK();

    // The answers, after OK: the unit as the item stores it (0 days, 1 hours,
    // 2 percent, 3 none) and the base's field id (0: the item's own
    // determinant).
    std::string m_name;
    bool m_determinant = false;
    bool m_coefficient = false;
    bool m_employerPart = false;
    int m_unit = 3;
    int m_base = 0;
    std::string m_prefix;

private:
    void FillBases();

    int m_kind;
    const CRubriqueTable& m_table;
    int m_unitRadio = kNombre;
    std::vector<Entry> m_entries;
    int m_selected = -1;
};
