#pragma once
// Dialog 129 without its window: whether a document uses e-transfer, which
// contracts of the outside product serve BVR reception (list 1000) and
// payment files (list 1001), and the contracts folder. The access password is
// asked before anything of the folder is shown or written; the contract
// choices are stored only while the lists show the contracts.
#include <functional>
#include <string>
#include <vector>

#include "platform/DialogState.h"

namespace zav {

struct ZavChanel;

struct ZavContractRow {
    size_t contract = 0;  // its text in the channel's contracts
    // "ID", "N° contrat", "Etablissement bancaire", "Type".
    std::vector<std::string> texts;
    bool ticked = false;
};

class CZavContractsState : public platform::DialogState {
public:
    static constexpr int kTemplate = 129;
    static constexpr int kDialogId = 0x30000 + kTemplate;
    enum List { kBvrList = 0, kDtaList = 1 };

    explicit CZavContractsState(ZavChanel& channel);

    // The folders, the password of the chosen one, then the contracts; with
    // no buffer and no contract, the product's registration.
    void Open();

    bool HasBuffer() const;
    // Check box 1023: e-transfer not used with this document.
    bool NotUsed() const { return m_notUsed; }
    void SetNotUsed(bool on);
    // Check box 1011: folders of this document only.
    bool OwnFolders() const { return m_ownFolders; }
    void SetOwnFolders(bool on) { m_ownFolders = on; }
    bool Enabled(int control) const;

    const std::vector<std::string>& Folders() const { return m_folders; }
    const std::string& Folder() const;
    // 1002: another folder of the list; 1009: a browsed one, which becomes
    // the list's second entry. False (the user told) when the document's
    // settings line cannot hold it; nothing changes then.
    bool ChangeFolder(const std::string& folder);
    bool AddBrowsedFolder(const std::string& folder);

    const std::vector<ZavContractRow>& Rows(List list) const { return m_rows[list]; }
    int Selected(List list) const { return m_selected[list]; }
    // Selects the row of the same contract in the other list, or none.
    void Select(List list, int row);
    void Tick(List list, int row, bool on);

    // 1003 "Ajouter", 1004 "Enlever" (after a Yes), 1005 "Journal", 1013
    // "Mot de passe".
    void Add();
    void Remove();
    void Journal();
    void SetPassword();
    // "Fermer" (also Escape): the choices, the settings line and the folder
    // list are written; false (the user told, nothing written) when the
    // line does not fit the document.
    bool Close();

    // Called before the product is asked to rewrite its contract file, which
    // may take a while: the window shows that the lists are being filled.
    std::function<void()> onFilling;

private:
    bool ShowsContracts() const;
    void Fill();
    void Store();
    std::string RebuiltClearing() const;
    // Mode 7 (not used), 2 (own folders) or 1, as the boxes say.
    int ClosingMode() const;
    bool Refused(const std::string& folder) const;

    ZavChanel& m_channel;
    bool m_notUsed = false;
    bool m_ownFolders = false;
    std::vector<std::string> m_folders;
    // The contract texts the lists show.
    std::vector<std::string> m_contracts;
    std::vector<ZavContractRow> m_rows[2];
    int m_selected[2] = {-1, -1};
};

// Shows dialog 129 for the channel; 0.
int ZavListContractsDlg(ZavChanel* channel);

}  // namespace zav
