#pragma once
// The salary-item definitions editor (dialog 1630) without its window: a
// working copy of the document's item table, the list of the items of one
// kind (filtered and sorted on request), the tabs of the kind and the page of
// the current item, and the commands that create, duplicate, order and
// delete items. The document's table takes the copy only on OK.
//
// The page of the current item is held as the values of its controls
// (CRubriquePageModel); every change of item, tab or kind stores the page
// into the item first, and a refused name or code stops the change.
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/entry/CRubriquePageModel.h"
#include "kestrom/CMyListState.h"
#include "platform/DialogState.h"

class CDuzazoreDoc;
class CNouvelleRubriqueState;
class CRubrique;

class CDefinitionsRubriquesState : public platform::DialogState {
public:
    static constexpr int kTemplate = 1630;
    // Créer, Dupliquer and Séparateur stop at this many items; a larger
    // table is loaded, edited and handed back whole.
    static constexpr int kMaxItems = 2000;
    static constexpr int kFirstKindRadio = 400;
    static constexpr uint32_t kFilterAll = 0xE7FFFFFF;
    static constexpr uint32_t kSortByName = 0x10000000;
    static constexpr int kSortByNumber = 0x08000000;
    static constexpr int kSeparatorPage = 1644;
    static constexpr int kMakerPage = 1642;
    static constexpr int kReasonCount = 20;
    // The usage explorer's button of the maker page.
    static constexpr int kSpy = 1035;

    // Controls of the dialog.
    enum Control {
        kPosition = 260,
        kOk = 1,
        kReasonCombo = 350,
        kLanguageCombo = 351,
        kCreate = 1031,
        kSeparator = 1030,
        kDelete = 1035,
        kDuplicate = 1032,
        kMoveDown = 1028,
        kMoveUp = 1027,
        kFilterNotice = 1218,
        kFilterBox = 901,
        kFilterButton = 1025,
        kTabs = 1217,
        kList = 1003,
        kCancelButton = 1248,
        kImport = 1011,
        kExport = 1012,
    };

    // The document's command "Rubriques...": the editor on a copy of the
    // document's items; after OK on a writable document the sets follow the
    // edited table, which becomes the document's. True when it was taken.
    static bool EditDocument(CDuzazoreDoc& document, bool makerMode);

    // document null: a table alone (the tests of the rules).
    CDefinitionsRubriquesState(CDuzazoreDoc* document, bool makerMode);
    ~CDefinitionsRubriquesState() override;

    // Copies every item of the table into the working table, in order.
    void LoadRubriques(const CRubriqueTable& table);
    // Moves the working table's items, in order, into the table, which is
    // emptied first.
    void StoreRubriques(CRubriqueTable& table);

    // Given by the caller before the dialog opens.
    bool m_showReasons = false;
    bool m_readOnly = false;

    // ---- opening, OK and cancel
    void Open();
    // OK: the page stored, the list order applied; false when a name or
    // code is refused.
    bool OnOK();
    // Esc and the close box: true when the dialog closes (asks first when
    // something changed; No stores the page and stays).
    bool OnCancel();
    // Button "Annuler": closes without asking.
    void OnCancelButton();
    bool IsModified() const { return m_modified; }

    // ---- kinds, language, filter
    // Radio 400 to 403.
    void OnKindRadio(int radio);
    int Kind() const { return m_kind; }
    int KindRadio() const;
    void OnLanguage(int language);
    int Language() const { return m_language; }
    void OnFilterBox(bool on);
    // Button "Filtre": the filter dialog on the word and patterns.
    void OnFilterButton();
    bool IsFilterActive() const { return m_filterActive; }
    uint32_t m_filterWord = kFilterAll;
    std::string m_include;
    std::string m_exclude;

    // ---- the list
    CMyListState& List() { return m_list; }
    // Rebuilds the rows; select -1 or -2: the item remembered (-1: else row 0).
    void FillList(int select);
    // The user selected a row.
    void OnListSelect(int row);
    CRubrique* Current() const;
    int CurrentSlot() const { return m_slot; }

    // ---- tabs and pages
    const std::vector<std::string>& Tabs() const { return m_tabs; }
    bool IsTabControlShown() const { return m_page != kSeparatorPage; }
    int CurrentTab() const { return m_tab; }
    // The page shown (0: none, static 1218 then tells of an active filter).
    int CurrentPage() const { return m_page; }
    bool IsFilterNoticeShown() const { return m_page == 0 && m_filterActive; }
    // The user chose a tab (stores first; a refused store keeps the tab).
    void OnTab(int tab);
    // Page Up/Down, Ctrl+(Shift+)Tab: the previous or next tab, wrapping.
    void StepTab(int step);
    CRubriquePageModel& Page() { return m_pageModel; }
    // The base boxes 901 to 922 of page 1631: each box's base number (0 unused).
    static constexpr int kFirstBaseBox = 901;
    static constexpr int kBaseBoxCount = 22;
    const std::vector<int>& BaseBoxes() const { return m_baseBoxes; }

    // What the page window reports: a text typed, a box or radio clicked
    // (state 0, 1 or 2), a combo entry chosen, a button pressed, an edit
    // left. Ids the page does not have are ignored.
    void OnPageText(int id, const std::string& text);
    void OnPageCheck(int id, int state);
    void OnPageIndex(int id, int index);
    void OnPageButton(int id);
    // A name edit left with a name changed starts the store timer; its
    // firing stores the page (and validates the names).
    void OnEditFocusLost(int id);
    bool IsStoreTimerRunning() const { return m_storePending == 1; }
    void OnStoreTimer();
    // The control to give the focus after a refused store (0: none), once.
    int TakeFocus() { return std::exchange(m_focus, 0); }

    // The salary-reason combo 350: entries (text, value), the choice, and
    // whether it shows.
    std::vector<std::pair<std::string, int>> ReasonEntries() const;
    int ReasonIndex() const { return m_reasonIndex; }
    bool IsReasonShown() const;

    // ---- commands
    void OnCreate() { CreateRubrique(false); }
    void OnDuplicate() { CreateRubrique(true); }
    void OnSeparator();
    void OnMoveUp() { Move(-1); }
    void OnMoveDown() { Move(1); }
    void OnDelete();
    // "Exporter...": the working table to an item file, or to a listing
    // when the name chosen holds ".txt"; a failure is reported.
    void OnExport();
    // "Importer...": an item file read, its items chosen in dialog 1645 and
    // merged into the working table.
    void OnImport();
    // The position edit: "n / count"; typing moves the item.
    std::string PositionText() const;
    void MoveToPosition(const std::string& text);
    bool IsEnabled(int control) const;

    CRubriqueTable& WorkingTable() { return m_table; }
    // The slots in list order; null where an item was deleted.
    const std::vector<CRubrique*>& Slots() const { return m_slots; }

private:
    bool IsMaker() const { return m_maker; }
    void StoreReasons(CDuzazoreDoc& document) const;
    void ApplyListOrder();
    void ReloadSlots();
    bool PassesFilter(const CRubrique& item) const;
    int SortedPlace(const CMyListState::Texts& texts) const;
    CMyListState::Texts RowTexts(const CRubrique& item) const;
    void SelectRow(int row);
    void BuildTabs();
    void ShowPage(int tab, int mode);
    int PageIdOf(int tab) const;
    void AssignBaseBoxes();
    void RemovePage();
    int FreeSlot();
    int ItemCount() const;
    bool RefuseFull();
    std::string UniqueName(const std::string& base) const;
    CRubrique* NewItem(uint16_t number, int slot);
    void CreateRubrique(bool duplicate);
    void Duplicate(const CRubrique& source, CRubrique& item) const;
    void ApplyNewItemAnswers(const CNouvelleRubriqueState& how, CRubrique& item) const;
    void Move(int step);
    // The store of the page, then the load, as the pages ask for them.
    bool StorePage();
    bool StorePageContents();
    void StoreMakerPage(CRubrique& item);
    void LoadPage();
    void LoadMakerPage(CRubrique& item);
    void TakeSnapshot(CRubrique& item);
    void UpdateControls();
    void ApplyAuthorisations(uint32_t mask, uint32_t mask2, bool enable);
    void UpdateDependents(CRubrique& item);
    bool BaseAllowed(CRubrique& item, const CRubrique& base) const;
    // The AC or professional base set to follow the AVS base.
    bool FollowsAvs(const CRubrique& base) const;
    // Whether a base's box shows the item as counting for it (member: as
    // the item says); a base following the AVS base as the AVS box shows
    // (byAvsBox) or as the item counts for AVS.
    bool ShownInBase(CRubrique& item, const CRubrique& base, bool member, bool byAvsBox) const;
    bool ComputedFrom(CRubrique& item, const CRubrique& base) const;
    int IndicatorButton(int id) const;
    void EditCalcul(int button);
    void OnSpy();
    void SelectReason(int value);
    void OnOtherReason();
    void RestoreNames(bool all);
    int ReasonValue() const;
    // Validation: true when refused (a refusal reports first).
    bool CheckNames();
    void ReportName(const CRubrique& item, const CRubrique& other, int lang);
    bool CheckAccumulationCode();

    CDuzazoreDoc* m_document;
    bool m_maker;
    CRubriqueTable m_table;
    std::vector<CRubrique*> m_slots;
    CMyListState m_list;
    bool m_inList = false;
    int m_kind = -1;
    int m_row = -1;
    int m_slot = -1;
    int m_page = 0;
    int m_tab = 0;
    std::vector<std::string> m_tabs;
    std::vector<int> m_baseBoxes;
    CRubriquePageModel m_pageModel;
    std::unique_ptr<CRubrique> m_snapshot;
    bool m_stamped = false;
    bool m_modified = false;
    bool m_orderChanged = false;
    bool m_reloadSlots = false;
    bool m_filterActive = false;
    int m_language = 0;
    int m_storePending = 0;
    int m_storeEditId = 0;
    int m_focus = 0;
    bool m_namesChanged = false;
    bool m_validating = false;
    std::string m_previousName;
    // The company's salary reasons as the editor edits them (20 places).
    std::vector<std::string> m_reasons;
    int m_reasonIndex = 0;
    bool m_reasonsChanged = false;
};
