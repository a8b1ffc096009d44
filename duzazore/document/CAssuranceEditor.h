#pragma once
// The rules of the two property pages that edit the insurance funds (the
// sickness and loss-of-earnings funds, the LPP funds with their age
// brackets): a working copy of the document's list, the selected fund and
// bracket, amounts shown monthly or annually, and creating, renaming and
// deleting funds. The pages only show what this class decides.
#include <string>
#include <vector>

#include "duzazore/document/CAssuranceList.h"

class CAssuranceEditor {
public:
    enum Kind { kSickness, kLpp };
    // Texts.
    static constexpr int kSicknessExists = 40208;  // "La caisse "%1" existe déjà."
    static constexpr int kLppExists = 40209;       // "L'assurance LPP "%1" existe déjà."
    static constexpr int kAskDeleteLpp = 42159;
    static constexpr int kAskDeleteSickness = 42160;

    // A field of a page: one column of a pair of values, or the step or the
    // correction.
    static constexpr int kStep = CAssurance::kPairCount;
    static constexpr int kCorrection = CAssurance::kPairCount + 1;
    enum Shown { kNumber = 0, kPercent = 1, kAmount = 2 };  // as the field shows it
    struct Field {
        int id;         // the control
        int value;      // a CAssurance::Pair, kStep or kCorrection
        int sex;        // CAssurance::kMan or kWoman
        bool fundWide;  // kept in the fund's first record
        Shown shown;
        bool scaled;  // a monthly amount, shown by the amount factor
    };

    // Works on a deep copy of the document's list.
    CAssuranceEditor(Kind kind, const CAssuranceList& documentList, bool annualBase);

    const CAssuranceList& GetList() const { return m_list; }
    bool GetAnnualBase() const { return m_annualBase; }
    void SetAnnualBase(bool annual) { m_annualBase = annual; }
    // OK of the sheet: the document's list becomes the working list.
    void CopyBack(CAssuranceList& documentList) const { documentList.Copy(m_list); }

    // The names of the working list's funds, in list order.
    std::vector<std::string> ListedNames() const;
    // The funds in the order of the page's list: by name, ignoring case.
    std::vector<CAssurance*> SortedFunds() const;
    CAssurance* GetSelected() const { return m_selected; }
    // Selects a fund (null: none) and its first bracket.
    void Select(CAssurance* fund);
    // The bracket shown (0 to 4), created with the missing ones before it.
    void SelectBracket(int bracket);
    int GetBracket() const { return m_bracket; }
    // The record the bracket fields edit; null without a selection.
    CAssurance* GetBracketRecord() const;
    // The fields of this kind's page.
    const std::vector<Field>& Fields() const;
    // The value a field shows: amounts by the factor; empty without a fund.
    Fract64 FieldValue(const Field& field) const;
    // A typed text into the fund: a text without digits stores the empty
    // value, ages and the fractionation are whole numbers, amounts are
    // divided by the factor. Fund-wide fields are kept out but on the first
    // bracket.
    void StoreField(const Field& field, const std::string& text);

    // Fund-wide fields can be edited on the first bracket only.
    bool FundFieldsEditable() const { return m_selected != nullptr && m_bracket == 0; }
    // Without funds, only creating is possible.
    bool ControlsEnabled() const { return m_list.GetCount() > 0; }

    // Amounts are shown monthly (factor 1) or annually (factor 12).
    void SetAnnualAmounts(bool annual) { m_factor = annual ? 12 : 1; }
    int GetAmountFactor() const { return m_factor; }
    // A stored monthly amount as shown: multiplied by the factor, rounded
    // half up to 0.05 when multiplied; the empty value stays empty.
    Fract64 ShowAmount(const Fract64& monthly) const;
    // A typed amount as stored: divided by the factor.
    Fract64 StoreAmount(const Fract64& shown) const;

    // Adds a fund of that name and selects it; a name the list already has
    // (ignoring case) is refused with a message. Null when refused.
    CAssurance* Create(const std::string& name);
    // Whether the rename dialog's OK is enabled for the typed name.
    bool CanRename(const std::string& newName) const;
    // Renames the selected fund to the trimmed name; a name the list has
    // (ignoring case, the fund's own included) is refused with a message.
    bool Rename(const std::string& newName);
    // Asks, then deletes the selected fund and selects the first one.
    bool Delete();

private:
    bool RefuseListedName(const std::string& name) const;

    Kind m_kind;
    CAssuranceList m_list;
    bool m_annualBase;
    CAssurance* m_selected = nullptr;
    int m_bracket = 0;
    int m_factor = 1;
};
