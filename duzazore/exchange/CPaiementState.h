#pragma once
// The salary payment dialog (173): the payment definition, the payer account
// with what it has to pay, the period, the group and the processing date.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/DialogState.h"

class CDuzazoreDoc;

class CPaiementState : public platform::DialogState {
public:
    static constexpr int kTemplate = 173;
    static constexpr int kPeriods = 350;
    static constexpr int kGroups = 351;
    static constexpr int kDefinitions = 352;
    static constexpr int kAccounts = 353;
    static constexpr int kRedo = 901;
    static constexpr int kWaitingFiles = 981;
    static constexpr int kConfigure = 1025;
    static constexpr int kDate = 1213;
    static constexpr int kPayer = 1215;
    static constexpr int kMissing = 1216;
    // The dialog's answer through "Fichiers en attente".
    static constexpr int kResultWaitingFiles = 6;
    // The processing date offered lies from today to this many days after.
    static constexpr int kDateRange = 60;

    // Today as base date; the definition chosen -1 is the first one.
    CPaiementState(CDuzazoreDoc& doc, int32_t baseDate);

    // Fills the lists, proposes tomorrow (the date chosen in an earlier round
    // once there is one) and builds the summary.
    void Init();
    // Changing the definition, period or group rebuilds the summary.
    void SetDefinition(int line);
    void SetPeriod(int period);
    void SetGroup(int line);
    void SetAccount(int line) { m_entryChoice = line; }

    // The lines of the account list: "account (counts)".
    std::vector<std::string> AccountLines() const;
    // The chosen payer's name, address (on one line) and town, or "Aucun
    // paiement trouvé pour" the period without account.
    std::string PayerText() const;
    bool ConfigureShown() const;
    bool OkEnabled() const;
    bool AccountsEnabled() const { return !m_entries.empty(); }

    // "Configurer": the chosen definition (or a new one) in dialog 240.
    void OnConfigure();
    // Reads the date; false after a message when it is not a date.
    bool OnOK();

    CDuzazoreDoc& m_doc;
    int32_t m_baseDate;
    int32_t m_proposedDate = 0;
    int32_t m_date = 0;  // the chosen processing date, after OnOK
    std::string m_dateText;
    std::vector<std::pair<std::string, int>> m_definitions;  // name, index (-1 "autre ....")
    int m_definitionLine = 0;
    std::vector<std::string> m_periodNames;
    int m_period;
    std::vector<std::pair<std::string, int>> m_groups;  // name, index (-1 all)
    int m_groupLine = 0;
    std::vector<std::string> m_entries;
    // The employees of the selection that cannot be paid, and why.
    std::vector<std::string> m_missing;
    int m_entryChoice = -1;
    int m_paymentCount = 0;
    bool m_redo = false;
    bool m_waitingFilesShown = false;

    // After OK.
    int ChosenDefinition() const;
    int ChosenGroup() const;
    std::string ChosenEntry() const;

private:
    void FillDefinitions(int select);
    void BuildSummary();
};
