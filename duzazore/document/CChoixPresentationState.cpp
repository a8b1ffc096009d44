// The presentation list: copy on write of the document's presentations.
#include "duzazore/document/CChoixPresentationState.h"

#include <algorithm>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CRemplacePresentationState.h"
#include "duzazore/layout/CGraList.h"
#include "platform/UiService.h"

namespace {

constexpr unsigned kStrNoName = 42053;  // "(sans nom)"
constexpr unsigned kStrNew = 42054;     // "Nouveau"
constexpr int kUniqueTries = 100;
constexpr int kImportTries = 200;

std::string SortKey(std::string text)
{
    StringToUpperNoAccent(text);
    return text;
}

std::string WithBlank(const std::string& name)
{
    return !name.empty() && name[0] == ' ' ? name : " " + name;
}

// "Nouveau" in the language's own table, empty where none is loaded.
std::string NewNameIn(int language)
{
    std::string text;
    if (LangPush(language))
        text = LangString(kStrNew);
    LangPop();
    return text;
}

}  // namespace

CChoixPresentationState::CChoixPresentationState(CDuzazoreDoc& doc)
    : m_doc(doc)
    , m_count(doc.GetPresentationOption())
    , m_language(std::clamp(LangGetCurrent(), 0, kLanguages - 1))
{
    for (int slot = 0; slot < kSlots; ++slot) {
        m_table[size_t(slot)] = doc.GetPresentation(slot);
        if (m_table[size_t(slot)] != nullptr)
            m_freeStart = slot;
    }
    m_selected = std::max(0, doc.GetCurrentPresentationSlot());
    for (int slot = 0; m_table[size_t(m_selected)] == nullptr && slot < kSlots; ++slot) {
        if (m_table[size_t(slot)] != nullptr)
            m_selected = slot;
    }
    if (m_table[size_t(m_selected)] == nullptr)
        m_selected = -1;
    m_showModels = m_selected >= 0 && m_table[size_t(m_selected)]->IsModel();
    Fill();
}

CChoixPresentationState::~CChoixPresentationState() = default;

std::string CChoixPresentationState::ListName(const CGraList& list, int language) const
{
    const std::string name = list.GetName().GetText(0, language);
    return list.IsModel() ? name : WithBlank(name);
}

void CChoixPresentationState::Fill()
{
    m_items.clear();
    for (int slot = 0; slot < kSlots; ++slot) {
        const CGraList* list = m_table[size_t(slot)];
        if (list == nullptr || (list->IsModel() && !m_showModels))
            continue;
        const bool typed = m_typing && slot == m_selected;
        m_items.push_back({typed ? WithBlank(m_typed) : ListName(*list, m_language), slot});
    }
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const Item& a, const Item& b) { return SortKey(a.text) < SortKey(b.text); });
    if (SelectedRow() < 0)
        m_selected = -1;
}

int CChoixPresentationState::SelectedRow() const
{
    for (size_t row = 0; m_selected >= 0 && row < m_items.size(); ++row) {
        if (m_items[row].slot == m_selected)
            return int(row);
    }
    return -1;
}

CChoixPresentationState::Edits CChoixPresentationState::Shown() const
{
    Edits shown;
    if (m_selected < 0)
        return shown;
    const CGraList& list = *m_table[size_t(m_selected)];
    shown.name = list.GetName().GetText(0, m_language);
    shown.comment = list.GetComment().GetText(0, m_language);
    shown.forPrinter = list.IsForPrinter();
    return shown;
}

int CChoixPresentationState::OwnCount() const
{
    return int(std::count_if(m_table.begin(), m_table.end(),
                             [](const CGraList* list) { return list != nullptr && !list->IsModel(); }));
}

bool CChoixPresentationState::CanCreate() const
{
    return OwnCount() < kMaxOwn;
}

bool CChoixPresentationState::CanDuplicate() const
{
    return m_selected >= 0 && OwnCount() < kMaxOwn;
}

bool CChoixPresentationState::CanEdit() const
{
    return m_selected >= 0 && !m_table[size_t(m_selected)]->IsModel() && OwnCount() > 0;
}

bool CChoixPresentationState::CommentReadOnly() const
{
    return m_selected >= 0 && m_table[size_t(m_selected)]->IsModel();
}

bool CChoixPresentationState::NameShown(const std::string& name, int language, int except) const
{
    for (int slot = 0; slot < kSlots; ++slot) {
        const CGraList* list = m_table[size_t(slot)];
        if (slot == except || list == nullptr || (list->IsModel() && !m_showModels))
            continue;
        const std::string shown = ListName(*list, language);
        if (shown == name || shown == " " + name)
            return true;
    }
    return false;
}

std::string CChoixPresentationState::MakeUnique(std::string name, int language, int tries, int except) const
{
    for (int i = 0; i < tries && NameShown(name, language, except); ++i)
        name = IncrementTrailingNumber(name, 1);
    return name;
}

void CChoixPresentationState::Put(int slot, std::unique_ptr<CGraList> list)
{
    m_table[size_t(slot)] = list.get();
    m_owned[size_t(slot)] = std::move(list);
    m_changed[size_t(slot)] = true;
}

std::unique_ptr<CGraList> CChoixPresentationState::NewList() const
{
    auto list = std::make_unique<CGraList>();
    list->SetDocument(&m_doc);
    return list;
}

CGraList& CChoixPresentationState::Own(int slot)
{
    if (m_owned[size_t(slot)] == nullptr) {
        std::unique_ptr<CGraList> copy = NewList();
        m_table[size_t(slot)]->CopyTo(*copy, true);
        Put(slot, std::move(copy));
    }
    return *m_owned[size_t(slot)];
}

int CChoixPresentationState::FreeSlot()
{
    for (int slot = m_freeStart; slot < kSlots; ++slot) {
        if (m_table[size_t(slot)] == nullptr) {
            m_freeStart = slot + 1;
            return slot;
        }
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        if (m_table[size_t(slot)] == nullptr)
            return slot;
    }
    return -1;
}

void CChoixPresentationState::Apply(const Edits& edits)
{
    m_typing = false;
    if (m_selected < 0)
        return;
    std::string name = !edits.name.empty() && edits.name[0] == ' ' ? edits.name.substr(1) : edits.name;
    if (name.empty())
        name = MakeUnique(LangString(kStrNoName), m_language, kUniqueTries, m_selected);
    const Edits shown = Shown();
    if (name == shown.name && edits.comment == shown.comment && edits.forPrinter == shown.forPrinter)
        return;
    CGraList& list = Own(m_selected);
    list.SetNameText(name, m_language);
    list.SetCommentText(edits.comment, m_language);
    list.SetForPrinter(edits.forPrinter);
}

void CChoixPresentationState::Select(int slot, const Edits& edits)
{
    Apply(edits);
    m_selected = slot;
    Fill();
}

void CChoixPresentationState::SetLanguage(int language, const Edits& edits)
{
    Apply(edits);
    m_language = std::clamp(language, 0, kLanguages - 1);
    Fill();
}

void CChoixPresentationState::SetShowModels(bool models, const Edits& edits)
{
    Apply(edits);
    m_showModels = models;
    Fill();
}

void CChoixPresentationState::TypeName(const std::string& text)
{
    if (m_selected < 0)
        return;
    m_typing = true;
    m_typed = text;
    Fill();
}

bool CChoixPresentationState::Create(const Edits& edits)
{
    Apply(edits);
    const int slot = CanCreate() ? FreeSlot() : -1;
    if (slot < 0)
        return false;
    std::unique_ptr<CGraList> list = NewList();
    list->SetNameText(MakeUnique(LangString(kStrNew), m_language, kUniqueTries, -1), m_language);
    Put(slot, std::move(list));
    ++m_count;
    m_selected = slot;
    Fill();
    return true;
}

bool CChoixPresentationState::Duplicate(const Edits& edits)
{
    Apply(edits);
    const int slot = CanDuplicate() ? FreeSlot() : -1;
    if (slot < 0)
        return false;
    const CGraList& source = *m_table[size_t(m_selected)];
    std::unique_ptr<CGraList> copy = NewList();
    source.CopyTo(*copy, false);
    for (int language = 0; language < kLanguages; ++language) {
        std::string name;
        if (source.IsModel()) {
            name = source.GetName().GetText(0, language, false);
            const size_t cut = name.find(": ");
            if (cut != std::string::npos)
                name.erase(0, cut + 2);
        } else {
            name = NewNameIn(language);
        }
        if (!name.empty())
            copy->SetNameText(MakeUnique(name, language, kUniqueTries, -1), language);
    }
    copy->SetModel(false);
    copy->SetChainedIdent(std::string());
    Put(slot, std::move(copy));
    ++m_count;
    m_selected = slot;
    Fill();
    return true;
}

void CChoixPresentationState::Delete()
{
    const int row = SelectedRow();
    if (!CanEdit() || row < 0)
        return;
    m_typing = false;
    m_owned[size_t(m_selected)].reset();
    m_table[size_t(m_selected)] = nullptr;
    m_changed[size_t(m_selected)] = true;
    --m_count;
    m_selected = -1;
    Fill();
    if (!m_items.empty())
        m_selected = m_items[size_t(std::min(row, int(m_items.size()) - 1))].slot;
}

void CChoixPresentationState::Export(const Edits& edits)
{
    Apply(edits);
    Fill();
    if (m_selected >= 0 && exporter)
        exporter(*m_table[size_t(m_selected)]);
}

bool CChoixPresentationState::Import(const Edits& edits)
{
    Apply(edits);
    Fill();
    const int slot = FreeSlot();
    if (slot < 0 || !importer)
        return false;
    std::unique_ptr<CGraList> imported = NewList();
    std::string fileIdent;
    if (importer(m_doc, *imported, fileIdent) != 1)
        return false;
    const std::string importedName = imported->GetName().GetText(0, LangGetCurrent());
    std::string wanted = fileIdent;
    int model = -1;
    int own = -1;
    for (int pass = 0; pass < 2; ++pass) {
        model = own = -1;
        std::string sameNamed;
        for (int s = 0; s < kSlots; ++s) {
            const CGraList* list = m_table[size_t(s)];
            if (list == nullptr)
                continue;
            if (list->GetIdent() == wanted)
                (list->IsModel() ? model : own) = s;
            if (!list->IsModel() && sameNamed.empty() &&
                list->GetName().GetText(0, LangGetCurrent()) == importedName)
                sameNamed = list->GetIdent();
        }
        if (model >= 0 || own >= 0 || pass == 1)
            break;
        if (sameNamed.empty()) {
            imported->SetIdent(fileIdent);
            break;
        }
        wanted = sameNamed;
    }
    if (model >= 0 && own >= 0 &&
        CRemplacePresentationState::Ask(m_table[size_t(own)]->GetName().GetText(0, LangGetCurrent()),
                                        *m_table[size_t(own)], *imported) == platform::kYes) {
        imported->SetIdent(wanted);
        Put(own, std::move(imported));
        m_selected = own;
        Fill();
        return true;
    }
    imported->SetChainedIdent(std::string());
    CGraList& added = *imported;
    Put(slot, std::move(imported));
    for (int language = 0; language < kLanguages; ++language) {
        const std::string name = added.GetName().GetText(0, language, false);
        if (!name.empty())
            added.SetNameText(MakeUnique(name, language, kImportTries, slot), language);
    }
    ++m_count;
    m_selected = slot;
    Fill();
    return true;
}

void CChoixPresentationState::PrintSetup(const Edits& edits)
{
    Apply(edits);
    Fill();
    if (!CanEdit())
        return;
    CImpressionPresentationState setup(*m_table[size_t(m_selected)],
                                       std::vector<const CGraList*>(m_table.begin(), m_table.end()),
                                       m_selected);
    setup.calcEditor = calcEditor;
    if (platform::Ui().RunDialog(CImpressionPresentationState::kTemplate, setup) != platform::kOk)
        return;
    setup.ApplyTo(Own(m_selected));
}

void CChoixPresentationState::Accept(const Edits& edits)
{
    Apply(edits);
    Fill();
    m_accepted = true;
}

CDuzazoreDoc::PresentationChoice CChoixPresentationState::TakeAnswer()
{
    CDuzazoreDoc::PresentationChoice choice;
    choice.ok = m_accepted;
    choice.chosen = m_selected;
    choice.option = m_count;
    for (int slot = 0; m_accepted && slot < kSlots; ++slot) {
        if (m_changed[size_t(slot)])
            choice.replaced.emplace_back(slot, std::move(m_owned[size_t(slot)]));
    }
    return choice;
}

bool CChoixPresentationState::Run(CDuzazoreDoc& doc, const Importer& importer, const Exporter& exporter,
                                  const CImpressionPresentationState::CalcEditor& calcEditor)
{
    CChoixPresentationState state(doc);
    state.importer = importer;
    state.exporter = exporter;
    state.calcEditor = calcEditor;
    if (platform::Ui().RunDialog(kTemplate, state) != platform::kOk || !state.m_accepted)
        return false;
    doc.ChoosePresentation(state.TakeAnswer());
    return true;
}
