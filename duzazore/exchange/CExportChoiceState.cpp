#include "duzazore/exchange/CExportChoiceState.h"

#include <algorithm>
#include <filesystem>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/CalcValue.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CExportModel.h"
#include "duzazore/document/CNouveauNomState.h"
#include "duzazore/document/CRenommerState.h"
#include "duzazore/exchange/CExportModeState.h"
#include "duzazore/exchange/CExportModelState.h"
#include "duzazore/exchange/ExportWithModel.h"
#include "duzazore/shell/AskTextFileName.h"
#include "duzazore/shell/CFolderBrowser.h"
#include "kestrom/FileHelpers.h"
#include "platform/Registry.h"
#include "platform/UiService.h"

namespace {

bool IsHidden(const CExportModel& model)
{
    const std::string name = model.GetName().GetText();
    return !name.empty() && name[0] == '.' && !CDocumentContext::Get().makerMode;
}

// The folder part (without its final separator) and the name of a path cut
// at its last "/" or "\"; no folder when there is none.
void SplitPath(const std::string& path, std::string& folder, std::string& name)
{
    const size_t cut = path.find_last_of("/\\");
    folder = cut == std::string::npos ? std::string() : path.substr(0, cut);
    name = cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string WithoutStar(const std::string& path)
{
    return !path.empty() && path[0] == '*' ? path.substr(1) : path;
}

}  // namespace

CExportChoiceState::CExportChoiceState(CDuzazoreDoc& doc)
    : m_doc(doc)
{
}

CExportChoiceState::~CExportChoiceState() = default;

void CExportChoiceState::Init()
{
    const CExportModelList& models = m_doc.GetExportModels();
    for (int i = 0; i < models.GetCount(); ++i) {
        const CExportModel& model = *models.GetModel(i);
        if (!IsHidden(model))
            m_models.push_back(std::make_unique<CExportModel>(model, true));
    }
    Sort(nullptr);
    const auto history =
        platform::Registry::GetString(platform::RegRoot::CurrentUser, kHistoryKey, kHistoryValue);
    if (history) {
        size_t start = 0;
        for (size_t end = history->find(';'); end != std::string::npos; end = history->find(';', start)) {
            AddFolder(history->substr(start, end - start), false);
            start = end + 1;
        }
    }
    std::error_code error;
    AddFolder(std::filesystem::current_path(error).string(), true);
    std::string folder;
    std::string name;
    SplitPath(m_doc.GetPathName(), folder, name);
    AddFolder(folder, true);

    m_groups = {{LangString(kStrAll), kExportAllEmployees}, {LangString(kStrEachGroup), kExportEachGroup}};
    for (int index = 0; index < kMaxGroups; ++index) {
        const std::string group =
            m_doc.GetGroup(index) != nullptr ? m_doc.GetGroupName(index) : std::string();
        if (!group.empty())
            m_groups.emplace_back(group, index);
    }
    for (int period = 0; period < m_doc.GetPeriodCount(); ++period)
        m_periods.push_back(m_doc.GetPeriodName(period));
    m_period = std::clamp(m_doc.GetCurrentPeriod(), 0, std::max(0, m_doc.GetPeriodCount() - 1));
    Refresh();
}

// ---- models

std::string CExportChoiceState::ListText(int index) const
{
    const CExportModel& model = *m_models.at(size_t(index));
    return model.GetName().GetText() + (model.IsSupplied() ? LangString(kStrSupplied) : std::string());
}

void CExportChoiceState::Sort(const CExportModel* keepSelected)
{
    std::stable_sort(m_models.begin(), m_models.end(), [](const auto& a, const auto& b) {
        return UpperCopy(a->GetName().GetText()) < UpperCopy(b->GetName().GetText());
    });
    m_selected = -1;
    for (int i = 0; i < ModelCount(); ++i)
        if (m_models[size_t(i)].get() == keepSelected)
            m_selected = i;
}

void CExportChoiceState::Select(int index)
{
    m_selected = index >= 0 && index < ModelCount() ? index : -1;
    Refresh();
}

CExportModel* CExportChoiceState::SelectedModel() const
{
    return m_selected >= 0 ? m_models[size_t(m_selected)].get() : nullptr;
}

bool CExportChoiceState::ManagementShown() const
{
    return m_doc.IsCompleteMode() != 0 && m_doc.IsWritable();
}

bool CExportChoiceState::DefineEnabled() const
{
    return ManagementShown() && SelectedModel() != nullptr && !SelectedModel()->IsSupplied();
}

bool CExportChoiceState::DuplicateEnabled() const
{
    return ManagementShown() && SelectedModel() != nullptr && !SelectedModel()->IsFreshDuplicate();
}

std::vector<std::string> CExportChoiceState::ListTexts(int except) const
{
    std::vector<std::string> texts;
    for (int i = 0; i < ModelCount(); ++i)
        if (i != except)
            texts.push_back(ListText(i));
    return texts;
}

void CExportChoiceState::RunEditor()
{
    CExportModel* model = SelectedModel();
    if (model == nullptr)
        return;
    CExportModelState editor(m_doc, *model);
    editor.Open();
    if (platform::Ui().RunDialog(CExportModelState::kTemplate, editor) == platform::kOk)
        editor.OnOK();
    Sort(model);
    Refresh();
}

void CExportChoiceState::OnCreate()
{
    if (!ManagementShown())
        return;
    CNouveauNomState name(CNouveauNomState::kExportModel, ListTexts(-1));
    if (platform::Ui().RunDialog(CNouveauNomState::kTemplate, name) != platform::kOk)
        return;
    m_models.push_back(std::make_unique<CExportModel>(name.m_name));
    Sort(m_models.back().get());
    m_doc.SetModifiedFlag(1);
    Refresh();
    RunEditor();
}

void CExportChoiceState::OnDuplicate()
{
    if (!DuplicateEnabled())
        return;
    auto copy = std::make_unique<CExportModel>(*SelectedModel(), false);
    copy->GetName().SetText(SelectedModel()->GetName().GetText() + LangString(kStrCopy));
    copy->SetFreshDuplicate(true);
    m_models.push_back(std::move(copy));
    Sort(m_models.back().get());
    m_doc.SetModifiedFlag(1);
    Refresh();
    RunEditor();
}

void CExportChoiceState::OnRename()
{
    if (!RenameEnabled())
        return;
    CRenommerState rename(ListText(m_selected), ListTexts(m_selected), CNouveauNomState::kExportModelExists);
    if (platform::Ui().RunDialog(CRenommerState::kTemplate, rename) != platform::kOk)
        return;
    CExportModel* model = SelectedModel();
    model->GetName().SetText(rename.m_newName);
    model->SetFreshDuplicate(false);
    Sort(model);
    m_doc.SetModifiedFlag(1);
    Refresh();
}

void CExportChoiceState::OnDelete()
{
    if (!DeleteEnabled())
        return;
    if (!SelectedModel()->IsFreshDuplicate() &&
        platform::MessageBoxNumber(LangActiveTable(), kMsgDelete, {ListText(m_selected)},
                                   platform::Buttons::YesNo, platform::Icon::Question, 1) != platform::kYes)
        return;
    m_models.erase(m_models.begin() + m_selected);
    m_selected = -1;
    m_doc.SetModifiedFlag(1);
    Refresh();
}

void CExportChoiceState::OnDefine()
{
    if (DefineEnabled())
        RunEditor();
}

// ---- destination and options

bool CExportChoiceState::ToClipboard() const
{
    return SelectedModel() != nullptr &&
           (SelectedModel()->GetOptions() & CExportModel::kOptionClipboard) != 0;
}

void CExportChoiceState::SetClipboard(bool on)
{
    if (SelectedModel() == nullptr)
        return;
    const int32_t options = SelectedModel()->GetOptions();
    SelectedModel()->SetOptions(on ? options | CExportModel::kOptionClipboard
                                   : options & ~CExportModel::kOptionClipboard);
    Refresh();
}

namespace {

int32_t OptionOfBox(int box)
{
    switch (box) {
    case CExportChoiceState::kPathToClipboard:
        return CExportModel::kOptionPathToClipboard;
    case CExportChoiceState::kReplaceFile:
        return CExportModel::kOptionReplaceFile;
    case CExportChoiceState::kRememberName:
        return CExportModel::kOptionForgetFileName;
    default:
        return 0;
    }
}

}  // namespace

bool CExportChoiceState::OptionChecked(int box) const
{
    if (SelectedModel() == nullptr)
        return false;
    const bool set = (SelectedModel()->GetOptions() & OptionOfBox(box)) != 0;
    return box == kRememberName ? !set : set;
}

void CExportChoiceState::SetOption(int box, bool on)
{
    if (SelectedModel() == nullptr)
        return;
    const bool set = box == kRememberName ? !on : on;
    const int32_t options = SelectedModel()->GetOptions();
    SelectedModel()->SetOptions(set ? options | OptionOfBox(box) : options & ~OptionOfBox(box));
    Refresh();
}

void CExportChoiceState::OnModes()
{
    CExportModel* model = SelectedModel();
    if (!ModesEnabled())
        return;
    CExportModeState modes(model->GetNamesMode(), model->GetQuoteStrings(),
                           CExportModeState::SeparatorIndex(model->GetSeparator()));
    if (platform::Ui().RunDialog(CExportModeState::kTemplate, modes) != platform::kOk)
        return;
    int32_t options = model->GetOptions();
    if (modes.m_quotes != model->GetQuoteStrings()) {
        options |= CExportModel::kOptionQuotesChanged;
        model->SetQuoteStrings(modes.m_quotes);
    }
    if (modes.m_namesMode != model->GetNamesMode()) {
        options |= CExportModel::kOptionNamesModeChanged;
        model->SetNamesMode(modes.m_namesMode);
    }
    const char separator = CExportModeState::SeparatorOf(modes.m_separator);
    if (separator != model->GetSeparator()) {
        options |= CExportModel::kOptionSeparatorChanged;
        model->SetSeparator(separator);
    }
    model->SetOptions(options);
    Refresh();
}

// ---- file name and folder

void CExportChoiceState::AddFolder(std::string folder, bool atTop)
{
    if (folder.empty() || folder.find(';') != std::string::npos || TestDir(folder.c_str()) == 0)
        return;
    if (folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    m_folders.erase(std::remove(m_folders.begin(), m_folders.end(), folder), m_folders.end());
    if (atTop)
        m_folders.insert(m_folders.begin(), folder);
    else
        m_folders.push_back(folder);
}

void CExportChoiceState::AddFolder(const std::string& folder)
{
    AddFolder(folder, true);
}

void CExportChoiceState::SelectFolder(int index)
{
    if (index > 0 && index < int(m_folders.size()))
        AddFolder(m_folders[size_t(index)], true);
}

void CExportChoiceState::TypeFileName(const std::string& name)
{
    m_shownName = name;
    if (m_typed)
        m_lastTyped = name;
    if (SelectedModel() != nullptr)
        SelectedModel()->SetFileName(SelectedFolder() + name);
}

void CExportChoiceState::OnBrowseFile()
{
    if (SelectedModel() == nullptr || !m_editable)
        return;
    std::string path = SelectedFolder() + m_shownName;
    if (AskTextFileName(path) != platform::kOk)
        return;
    if (FileExist(path.c_str()) != 0)
        SelectedModel()->SetOptions(SelectedModel()->GetOptions() | CExportModel::kOptionReplaceFile);
    std::string folder;
    std::string name;
    SplitPath(path, folder, name);
    AddFolder(folder, true);
    TypeFileName(name);
    Refresh();
}

void CExportChoiceState::OnBrowseFolder()
{
    CFolderBrowser browser(SelectedFolder(), std::string());
    if (browser.DoModal() == platform::kOk)
        AddFolder(browser.Folder(), true);
}

// ---- enabling

bool CExportChoiceState::ExportEnabled() const
{
    return SelectedModel() != nullptr && SelectedModel()->GetCount() > 0;
}

bool CExportChoiceState::FileControlsEnabled() const
{
    return SelectedModel() != nullptr && !ToClipboard();
}

bool CExportChoiceState::ModesEnabled() const
{
    return SelectedModel() != nullptr && SelectedModel()->GetFormat() != CExportModel::kFormatFixed;
}

bool CExportChoiceState::GroupEnabled() const
{
    return SelectedModel() != nullptr && SelectedModel()->HasEmployeeBlocks();
}

bool CExportChoiceState::PeriodEnabled() const
{
    return SelectedModel() != nullptr && !SelectedModel()->HasMonthBlocks();
}

// The file name: the model's file-name calculation when it gives one (not
// to be edited unless it begins with "?"), else the model's stored name;
// its folder goes to the top of the history.
void CExportChoiceState::Refresh()
{
    CExportModel* model = SelectedModel();
    if (model == nullptr || ToClipboard())
        return;
    Fract64 number;
    std::string result;
    int type = kCalcTypeNone;
    CValueSet* first = m_doc.GetEmployee(0) != nullptr ? m_doc.GetEmployee(0) : m_doc.GetCompany();
    EvaluateCalcText(model->GetFileNameCalc(), number, result, type, -1, first, m_doc.GetDefaultFormat());
    std::string name;
    if (result.empty()) {
        const bool forget = (model->GetOptions() & CExportModel::kOptionForgetFileName) != 0;
        name = forget ? std::string() : WithoutStar(model->GetFileName());
        m_editable = true;
        m_typed = true;
    } else {
        name = result;
        m_typed = false;
        m_editable = false;
    }
    if (!name.empty() && name[0] == '?') {
        name.erase(0, 1);
        m_editable = true;
    }
    std::string folder;
    std::string rest;
    SplitPath(name, folder, rest);
    if (!folder.empty()) {
        AddFolder(folder, true);
        name = rest;
    } else {
        std::string stored;
        SplitPath(WithoutStar(model->GetFileName()), stored, rest);
        AddFolder(stored, true);
    }
    if (!name.empty() && name[0] == '?') {
        name.erase(0, 1);
        m_editable = true;
    }
    if ((model->GetOptions() & CExportModel::kOptionForgetFileName) != 0)
        m_lastTyped.clear();
    m_shownName = name.empty() ? m_lastTyped : name;
}

// ---- closing

int CExportChoiceState::ChosenGroup() const
{
    return m_groupLine >= 0 && m_groupLine < int(m_groups.size()) ? m_groups[size_t(m_groupLine)].second
                                                                  : kExportAllEmployees;
}

CExportModel* CExportChoiceState::OnClose()
{
    CExportModel* chosen = SelectedModel();
    if (chosen != nullptr)
        chosen->SetFileName((m_typed ? std::string() : std::string("*")) + SelectedFolder() + m_shownName);
    std::string history;
    for (const std::string& folder : m_folders)
        history += folder + ";";
    platform::Registry::CreateKey(platform::RegRoot::CurrentUser, kHistoryKey);
    platform::Registry::SetString(platform::RegRoot::CurrentUser, kHistoryKey, kHistoryValue, history);
    if (!m_doc.IsWritable())
        return chosen;
    CExportModelList& models = m_doc.GetExportModels();
    models.DeleteModels(true);
    CExportModel* kept = nullptr;
    for (auto& model : m_models) {
        const bool isChosen = model.get() == chosen;
        CExportModel* added = models.AddModel(std::move(model), true);
        if (isChosen)
            kept = added;
    }
    m_models.clear();
    m_selected = -1;
    return kept;
}

void OnExporter(CDuzazoreDoc& doc)
{
    CExportChoiceState chooser(doc);
    chooser.Init();
    const int answer = platform::Ui().RunDialog(CExportChoiceState::kTemplate, chooser);
    CExportModel* chosen = chooser.OnClose();
    if (answer == platform::kOk && chosen != nullptr)
        ExportWithModel(doc, *chosen, chooser.ChosenPeriod(), chooser.ChosenGroup());
    if (doc.IsWritable())
        doc.SetModifiedFlag(1);
}
