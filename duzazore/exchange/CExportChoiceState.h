#pragma once
// The export chooser (1618): the document's export models (copies, handed
// back when the dialog closes), the destination (clipboard or a file in a
// folder of the history), the options, the group and the period; "Exporter"
// runs the chosen model.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/DialogState.h"

class CDuzazoreDoc;
class CExportModel;

class CExportChoiceState : public platform::DialogState {
public:
    static constexpr int kTemplate = 1618;
    static constexpr int kModels = 1003;
    static constexpr int kClipboard = 400;
    static constexpr int kFile = 401;
    static constexpr int kFileName = 260;
    static constexpr int kBrowseFile = 1025;
    static constexpr int kFolders = 353;
    static constexpr int kBrowseFolder = 1026;
    static constexpr int kPathToClipboard = 901;
    static constexpr int kRememberName = 902;
    static constexpr int kReplaceFile = 903;
    static constexpr int kModes = 1032;
    static constexpr int kDefine = 1030;
    static constexpr int kCreate = 1027;
    static constexpr int kDuplicate = 1028;
    static constexpr int kRename = 1031;
    static constexpr int kDelete = 1029;
    static constexpr int kGroups = 350;
    static constexpr int kPeriods = 352;
    // The labels of the file name and the folder, file controls too.
    static constexpr int kFileNameLabel = 1216;
    static constexpr int kFolderLabel = 1217;
    // Texts.
    static constexpr int kStrSupplied = 102;   // " (modèle)"
    static constexpr int kStrAll = 42007;      // "(tous)"
    static constexpr int kStrEachGroup = 637;  // "chaque groupe."
    static constexpr int kStrCopy = 40211;     // " (copie)"
    static constexpr int kMsgDelete = 43025;   // "Voulez-vous supprimer le\nmodèle "%1" ?"
    static constexpr int kMaxGroups = 101;
    // Where the folder history is kept.
    static constexpr const char* kHistoryKey = "Software\\Norvale\\Tobrin-salaires-6\\Settings";
    static constexpr const char* kHistoryValue = "Directories";

    explicit CExportChoiceState(CDuzazoreDoc& doc);
    ~CExportChoiceState() override;

    // The copies of the models, the folder history, the groups and periods.
    void Init();

    // ---- models
    int ModelCount() const { return int(m_models.size()); }
    // The list text: the name, " (modèle)" behind a supplied model's.
    std::string ListText(int index) const;
    int Selected() const { return m_selected; }
    void Select(int index);
    CExportModel* SelectedModel() const;
    // Model management: full mode on a writable document.
    bool ManagementShown() const;
    bool DefineEnabled() const;
    bool DuplicateEnabled() const;
    bool RenameEnabled() const { return DefineEnabled(); }
    bool DeleteEnabled() const { return DefineEnabled(); }
    void OnCreate();
    void OnDuplicate();
    void OnRename();
    void OnDelete();
    void OnDefine();

    // ---- destination and options
    bool ToClipboard() const;
    void SetClipboard(bool on);
    bool OptionChecked(int box) const;
    void SetOption(int box, bool on);
    void OnModes();

    // ---- file name and folder
    const std::vector<std::string>& Folders() const { return m_folders; }
    // Moves a history entry to the top.
    void SelectFolder(int index);
    // Puts a folder (that can be written) at the top of the history.
    void AddFolder(const std::string& folder);
    const std::string& FileName() const { return m_shownName; }
    bool FileNameEditable() const { return m_editable; }
    void TypeFileName(const std::string& name);
    void OnBrowseFile();
    void OnBrowseFolder();

    // ---- groups and periods
    const std::vector<std::pair<std::string, int>>& Groups() const { return m_groups; }
    const std::vector<std::string>& Periods() const { return m_periods; }
    int m_groupLine = 0;
    int m_period = 0;

    // ---- enabling
    bool ExportEnabled() const;
    bool DestinationEnabled() const { return SelectedModel() != nullptr; }
    bool FileControlsEnabled() const;
    bool ModesEnabled() const;
    bool GroupEnabled() const;
    bool PeriodEnabled() const;

    // Both buttons: the selected model becomes the chosen one with its file
    // name; the copies replace the document's models and the history is
    // kept (on a writable document). The model to export, or null.
    CExportModel* OnClose();
    int ChosenPeriod() const { return m_period; }
    int ChosenGroup() const;

private:
    void Refresh();
    void Sort(const CExportModel* keepSelected);
    // Adds a folder that can be written, with a final separator; atTop puts
    // it first, else last.
    void AddFolder(std::string folder, bool atTop);
    std::string SelectedFolder() const { return m_folders.empty() ? std::string() : m_folders.front(); }
    // The list's texts but that of the model at except.
    std::vector<std::string> ListTexts(int except) const;
    void RunEditor();

    CDuzazoreDoc& m_doc;
    std::vector<std::unique_ptr<CExportModel>> m_models;
    int m_selected = -1;
    std::vector<std::string> m_folders;
    std::vector<std::pair<std::string, int>> m_groups;
    std::vector<std::string> m_periods;
    std::string m_shownName;
    bool m_editable = true;
    bool m_typed = true;
    std::string m_lastTyped;
};

// Command 32848 "Exporter...": the chooser, then the export of the chosen
// model; a writable document is marked modified after every use.
inline constexpr int kCmdExport = 32848;
void OnExporter(CDuzazoreDoc& doc);
