#pragma once
// The document's commands that edit its definitions: periods, public
// holidays, deleting an employee, the company's notes, the general
// definitions, the insurance funds, the withholding-tax tables and the file
// passwords. Each dialog works on a copy; after OK, and only on a document
// that may be written, the copy goes back and the change is committed.
class CDuzazoreDoc;

class CDefinitionCommands {
public:
    enum Command {
        kPeriods = 32825,
        kHolidays = 32835,
        kDeleteEmployee = 32778,
        kCompanyData = 32831,
        kDefinitions = 32858,
        kFunds = 32852,
        kTaxTables = 32820,
        kPasswords = 32805,
    };
    // "Il n'est pas possible d'enlever %1 de la liste car il y a des salaires
    // calculés..."
    static constexpr int kMsgHasSalaries = 42152;
    // The company's notes: the older format's company text 10 (set 4).
    static constexpr int kCompanyTextSet = 4;
    static constexpr int kCompanyTextRow = 10;

    explicit CDefinitionCommands(CDuzazoreDoc& document)
        : m_document(document)
    {
    }

    // Dialogs 170 and 224.
    void OnPeriods();
    void OnHolidays();
    // Refused with a message for an employee with salaries; else dialog 103.
    void OnDeleteEmployee();
    // Dialog 180 on the company's notes: the item that took over the older
    // format's company text; nothing without it.
    void OnCompanyData();
    // Dialog 253.
    void OnDefinitions();
    // The "Assurances" sheet.
    void OnFunds();
    // Dialog 146 edits the document's tables directly: any change marks the
    // document modified however the dialog is closed.
    void OnTaxTables();
    // Dialog 134.
    void OnPasswords();

private:
    // After the periods or the holidays: the current period is shown again
    // (its days may have moved) and every window follows.
    void CommitPeriods();

    CDuzazoreDoc& m_document;
};
