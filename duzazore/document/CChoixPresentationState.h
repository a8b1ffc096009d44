#pragma once
// Dialog 138 "Choix de la présentation": the presentations of a document,
// created, duplicated, renamed, deleted, imported and exported in the
// dialog. The dialog works on a table of the document's presentations; one
// that it changes is copied first, so that the document keeps its own until
// OK hands back the replaced slots (Cancel frees the copies).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/layout/CImpressionPresentationState.h"
#include "platform/DialogState.h"

class CGraList;

class CChoixPresentationState : public platform::DialogState {
public:
    static constexpr int kTemplate = 138;
    // The general table's command "&Liste des présentations...".
    static constexpr int kCommand = 32776;
    static constexpr int kSlots = CDuzazoreDoc::kPresentationSlots;
    static constexpr int kMaxOwn = 150;
    static constexpr int kLanguages = 4;
    // Controls.
    static constexpr int kTabs = 1216;
    static constexpr int kName = 260;
    static constexpr int kList = 1003;
    static constexpr int kCreate = 1005;
    static constexpr int kDuplicate = 1006;
    static constexpr int kDelete = 1007;
    static constexpr int kImport = 1011;
    static constexpr int kExport = 1012;
    static constexpr int kForLabel = 1215;
    static constexpr int kScreen = 400;
    static constexpr int kPrinter = 401;
    static constexpr int kPrintSetup = 1049;
    static constexpr int kModels = 901;
    static constexpr int kCommentLabel = 1217;
    static constexpr int kComment = 261;

    // What the edits of the item being edited hold.
    struct Edits {
        std::string name;
        std::string comment;
        bool forPrinter = false;
    };
    struct Item {
        std::string text;
        int slot = -1;
    };
    // Reads a presentation file into the target: 1 when read; the file's
    // identifier in ident.
    using Importer = std::function<int(CDuzazoreDoc& doc, CGraList& target, std::string& ident)>;
    using Exporter = std::function<void(CGraList& list)>;

    explicit CChoixPresentationState(CDuzazoreDoc& doc);
    ~CChoixPresentationState() override;

    Importer importer;
    Exporter exporter;
    CImpressionPresentationState::CalcEditor calcEditor;

    int Language() const { return m_language; }
    bool ShowModels() const { return m_showModels; }
    // The list, sorted; the user's own names lead with a blank.
    const std::vector<Item>& Items() const { return m_items; }
    // Row of the selected slot in the list, -1 none.
    int SelectedRow() const;
    int SelectedSlot() const { return m_selected; }
    const CGraList* Presentation(int slot) const { return m_table[size_t(slot)]; }
    // What the edits show for the selected presentation.
    Edits Shown() const;
    int Count() const { return m_count; }

    // The buttons' state.
    bool CanCreate() const;
    bool CanDuplicate() const;
    // Delete, print setup, the radio buttons and the name edit.
    bool CanEdit() const;
    bool CommentReadOnly() const;

    // Each operation first applies the edits to the item being edited.
    void Select(int slot, const Edits& edits);
    void SetLanguage(int language, const Edits& edits);
    void SetShowModels(bool models, const Edits& edits);
    // The name typed: the list shows it for the selection.
    void TypeName(const std::string& text);
    // False when no slot is free.
    bool Create(const Edits& edits);
    bool Duplicate(const Edits& edits);
    void Delete();
    void Export(const Edits& edits);
    // False when nothing was imported (no slot, cancelled, failed).
    bool Import(const Edits& edits);
    // "Mode d'impression...": dialog 154 on the selected presentation, which
    // is copied on write and takes its settings on OK.
    void PrintSetup(const Edits& edits);
    // OK: the edits applied, the selection is the chosen slot.
    void Accept(const Edits& edits);
    // The answer for CDuzazoreDoc::ChoosePresentation: once accepted, the
    // replaced slots with the dialog's presentations (null when deleted).
    CDuzazoreDoc::PresentationChoice TakeAnswer();

    // Opens dialog 138 and hands its answer to the document; false when
    // cancelled.
    static bool Run(CDuzazoreDoc& doc, const Importer& importer, const Exporter& exporter,
                    const CImpressionPresentationState::CalcEditor& calcEditor);

private:
    void Apply(const Edits& edits);
    void Fill();
    CGraList& Own(int slot);
    std::unique_ptr<CGraList> NewList() const;
    int FreeSlot();
    int OwnCount() const;
    std::string ListName(const CGraList& list, int language) const;
    bool NameShown(const std::string& name, int language, int except) const;
    std::string MakeUnique(std::string name, int language, int tries, int except) const;
    void Put(int slot, std::unique_ptr<CGraList> list);

    CDuzazoreDoc& m_doc;
    std::array<CGraList*, kSlots> m_table{};
    std::array<std::unique_ptr<CGraList>, kSlots> m_owned;
    std::array<bool, kSlots> m_changed{};
    int m_count = 0;
    int m_freeStart = 0;
    int m_selected = -1;
    int m_language = 0;
    bool m_showModels = false;
    bool m_accepted = false;
    std::string m_typed;
    bool m_typing = false;
    std::vector<Item> m_items;
};
