#pragma once
// The posting definitions dialog (162): for each posted sub-field of the
// allowances, deductions and bases, the debit, credit, VAT and analytic
// codes (a plain text or a calculation), the posting text and the posting
// mode; and the document's way out, through the posting library or as a
// salary exchange text file with its folder and next number. The dialog
// works on a copy of the item table; OK hands its definitions back.
#include <string>
#include <vector>

#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/RubriqueDefs.h"
#include "platform/DialogState.h"

class CDuzazoreDoc;

class CComptaRubriquesState : public platform::DialogState {
public:
    static constexpr int kTemplate = 162;
    static constexpr int kList = 1003;
    static constexpr int kFirstMode = 400;
    static constexpr int kDebit = 260;
    static constexpr int kCredit = 261;
    static constexpr int kLibelle = 262;
    static constexpr int kFolder = 264;
    static constexpr int kNumber = 265;
    static constexpr int kVat = 266;
    static constexpr int kAnalytic = 267;
    static constexpr int kSecure = 901;
    static constexpr int kBrowse = 4;
    static constexpr int kCalcDebit = 1244;
    static constexpr int kCalcCredit = 1229;
    static constexpr int kCalcVat = 1230;
    static constexpr int kCalcAnalytic = 1231;

    // The four posting elements, in the order of the list's columns.
    enum Element { kElementDebit, kElementCredit, kElementVat, kElementAnalytic, kElements };

    struct Row {
        rub::FieldId fieldId = 0;
        std::string number;
        std::string name;
        std::string elements[kElements];
    };

    explicit CComptaRubriquesState(CDuzazoreDoc& doc);

    // Fills the list and loads its first row; the way out from the document.
    void Init();
    // Stores the row shown, then shows that one.
    void SelectRow(int row);
    // The user typed into an element's edit.
    void EditElement(Element element, const std::string& text);
    // "Calcul...": the element's calculation in the editor.
    void OnCalcul(Element element);
    // The edit shows the placeholder of a calculated element.
    bool IsReadOnly(Element element) const { return m_edits[element] == m_placeholder; }
    // The folder group is in use without the posting library.
    bool FolderEnabled() const { return !m_secure; }
    // "Parcourir...": the file proposed, and the folder of the file chosen.
    std::string BrowseFileName() const;
    void OnBrowsed(const std::string& path);
    // Stores the row shown and, without the posting library, the folder
    // and number into the document.
    void OnOK();

    // What OK leaves for the command: the definitions go back into the
    // document's items.
    void StoreDefinitions();

    static Element ElementOfEdit(int id);

    CDuzazoreDoc& m_doc;
    CRubriqueTable m_table;
    std::vector<Row> m_rows;
    int m_row = -1;
    rub::FieldId m_fieldId = 0;
    std::string m_edits[kElements];
    std::string m_libelle;
    int m_mode = 0;
    bool m_secure = false;
    std::string m_folder;
    std::string m_number;
    // The edit that should take the focus (0: none), after a calculation
    // was emptied.
    int m_focus = 0;

private:
    void Fill();
    void AddRow(const CRubrique& item, int subField);
    void LoadRow();
    void StoreRow();
    void StoreElements();
    void RefreshRow();
    CRubrique* CurrentItem() const;
    std::string Shown(const std::string& raw) const;

    std::string m_placeholder;
    bool m_loading = false;
};
