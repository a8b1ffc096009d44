// A new payroll file made from the model document or from the previous
// year's file, and the loading and writing of a file through the chunk
// archive that it uses.
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/ChunkFileWrite.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CAssurance.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDocumentStorage.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/layout/CGraList.h"
#include "platform/Cp1252.h"
#include "platform/FileWrite.h"
#include "platform/UiService.h"

namespace {

constexpr unsigned kMsgFolderMissing = 41064;      // "... le dossier %1 n'existe pas."
constexpr unsigned kMsgFolderReadOnly = 41065;     // "... pas le droit d'écrire dans le dossier %1"
constexpr unsigned kMsgNewFileIncomplete = 41066;  // "... n'a pas pu être enregistré en entier."
constexpr unsigned kMsgNewYearNotHandled =
    41069;  // "L'année %1 n'est pas une année que le programme traite..."

// A year typed with two digits is one of this century.
int FullYear(int year)
{
    return year < 100 ? 2000 + year : year;
}

void ShowMessage(unsigned id, platform::Icon icon = platform::Icon::Warning)
{
    platform::MessageBoxRequest box;
    box.stringNumber = int(id);
    box.text = LangString(id);
    box.icon = icon;
    platform::Ui().ShowMessageBox(box);
}

// Says which folder refused the file and why; a file that replaced nothing
// leaves no previous version to speak of.
void ShowWriteFailure(const std::string& path, bool replaces)
{
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty())
        folder = ".";
    std::error_code ec;
    unsigned id = replaces ? CDuzazoreDoc::kMsgWriteFailed : kMsgNewFileIncomplete;
    if (!std::filesystem::is_directory(folder, ec))
        id = kMsgFolderMissing;
    else if (access(folder.c_str(), W_OK | X_OK) != 0)
        id = kMsgFolderReadOnly;
    platform::MessageBoxNumber(LangActiveTable(), int(id),
                               {platform::Utf8ToCp1252(folder), platform::Utf8ToCp1252(path)},
                               platform::Buttons::Ok, platform::Icon::Error);
}

// A document with more distinct texts than the file's 16-bit table holds
// cannot be written at all: the clerk learns how many it has, the bound and
// what to do, instead of a failure without a cause.
void ShowTooManyTexts(const std::string& path, size_t texts)
{
    platform::MessageBoxNumber(
        LangActiveTable(), int(CDuzazoreDoc::kMsgTooManyTexts),
        {platform::Utf8ToCp1252(path), std::to_string(texts), std::to_string(CStringPool::kMaxStoredTexts)},
        platform::Buttons::Ok, platform::Icon::Error);
}

std::string Take(std::string& text)
{
    std::string taken;
    taken.swap(text);
    return taken;
}

bool IsAcceptableName(const std::string& name)
{
    if (name.empty() || name.front() == '.')
        return false;
    const char last = name.back();
    return last != '\\' && last != '/' && last != ':';
}

bool CanBeRead(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return in.is_open();
}

// The name proposed for the next year's file: the trailing number of the
// file's name (before its extension) counted up, or the year appended to a
// name without one, so the proposal never names the source itself.
std::string NextYearName(const std::string& path, int year)
{
    const size_t nameStart = FindFileNamePart(path);
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        dot = path.size();
    if (dot > nameStart && path[dot - 1] >= '0' && path[dot - 1] <= '9')
        return IncrementFileName(path);
    return path.substr(0, dot) + " " + std::to_string(year) + path.substr(dot);
}

}  // namespace

bool CDuzazoreDoc::AskNewFile(const NewFileAsker& ask, NewFileAnswers& answers, bool& fromModel)
{
    CDocumentContext& app = CDocumentContext::Get();
    const std::string pending = Take(app.pendingName);
    NewFileDialog dialog = NewFileDialog::Model;
    bool askNow = true;
    if (pending.empty()) {
        answers.source = app.modelPath;
        answers.year = app.defaultYear;
        fromModel = true;
    } else if (!app.pendingSource.empty()) {
        answers.name = pending;
        answers.source = Take(app.pendingSource);
        answers.year = app.currentDocumentYear + 1;
        fromModel = answers.source == app.modelPath;
        askNow = false;
    } else {
        dialog = NewFileDialog::NewYear;
        answers.source = pending;
        answers.year = app.currentDocumentYear + 1;
        answers.name = NextYearName(pending, answers.year);
        fromModel = pending == app.modelPath;
    }
    for (;; askNow = true) {
        if (askNow && !ask(dialog, answers))
            return false;
        if (!IsAcceptableName(answers.name)) {
            ShowMessage(kMsgNameRefused);
            continue;
        }
        // A file of a year the calendar does not handle could not be opened.
        if (!HandlesYear(FullYear(answers.year))) {
            platform::MessageBoxNumber(LangActiveTable(), kMsgNewYearNotHandled,
                                       {std::to_string(FullYear(answers.year))}, platform::Buttons::Ok,
                                       platform::Icon::Warning);
            continue;
        }
        const std::string name = ChangeExtension(answers.name, app.extension);
        m_pathName.clear();
        SetPathName(name);
        if (CanBeRead(name)) {
            ShowMessage(kMsgFileExists);
            continue;
        }
        return true;
    }
}

bool CDuzazoreDoc::LoadSource(const std::string& source, bool fromModel)
{
    if (!CanBeRead(source)) {
        ShowMessage(fromModel ? kMsgNoModel : kMsgBadFormat);
        return false;
    }
    m_readOnly = true;
    const bool loaded = LoadFile(source);
    m_readOnly = false;
    m_changesAllowed = true;
    return loaded;
}

bool CDuzazoreDoc::LoadFile(const std::string& path)
{
    CChunkArchive ar;
    if (ar.Open(path, true) != 0) {
        ShowMessage(kMsgBadFormat, platform::Icon::Error);
        return false;
    }
    SerializeDocument(ar);
    // Only a file read to its verified end is taken (CDocumentStorage::ReadArchive).
    const int error = ar.GetError() != CChunkArchive::kErrNone ? ar.GetError()
                      : ar.ReadToVerifiedEnd()                 ? CChunkArchive::kErrNone
                                                               : CChunkArchive::kErrEnd;
    ar.Close();
    if (error != CChunkArchive::kErrNone) {
        ShowMessage(kMsgBadFormat, platform::Icon::Error);
        return false;
    }
    return CheckYearRead();
}

bool CDuzazoreDoc::SaveFile(const std::string& path)
{
    const bool replaces = access(path.c_str(), F_OK) == 0;
    // A new file holds salaries: its owner's only (its group's too in a
    // folder shared by group).
    if (WriteChunkFile(
            path, [this](CChunkArchive& ar) { return SerializeDocument(ar); },
            platform::PrivateFileMode(path)))
        return true;
    CStringPoolSaveScope scope;
    CollectStoredTexts(scope);
    if (!scope.Fits())
        ShowTooManyTexts(m_pathName.empty() ? path : m_pathName, scope.TextCount());
    else
        ShowWriteFailure(path, replaces);
    return false;
}

void CDuzazoreDoc::ClearForModel()
{
    for (auto& slot : m_presentations) {
        if (slot && !slot->IsModel())
            slot.reset();
    }
    m_exportModels.DeleteModels(false);
    RemoveEmployees(true);
    delete m_groups;
    m_groups = nullptr;
    EnsureUngroupedGroup();
    for (int period = 0; period < CValueSet::kPeriods; ++period)
        m_company->ClearSalary(period, rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase);
    // The model's funds (the legal pension minimum, the sickness insurance)
    // stay: without them a new file would deduct no LPP at all. The model
    // names them "Français | Deutsch"; the new file takes its language's name.
    const int language = LangGetCurrent() == 1 ? 1 : 0;
    for (CAssuranceList& funds : m_funds) {
        for (int i = 0; i < funds.GetCount(); ++i) {
            CAssurance* fund = funds.GetAt(i);
            const std::string& name = fund->GetName();
            const size_t bar = name.find(" | ");
            if (bar != std::string::npos)
                fund->SetName(language == 0 ? name.substr(0, bar) : name.substr(bar + 3));
        }
    }
}

bool CDuzazoreDoc::OnNewDocument(const NewFileAsker& ask)
{
    CDocumentContext& app = CDocumentContext::Get();
    NewFileAnswers answers;
    bool fromModel = false;
    if (!AskNewFile(ask, answers, fromModel))
        return false;
    const std::string path = m_pathName;
    // The new file is made only from a source that loaded whole.
    if (!answers.source.empty() && !LoadSource(answers.source, fromModel))
        return false;
    if (fromModel)
        ClearForModel();

    m_pathName = path;
    // The values in force when the year ends are those of its last period.
    const int lastPeriod = m_periods.GetPeriodCount() - 1;
    SetYear(FullYear(answers.year));
    if (answers.periodLayout < 0)
        m_periods.ShiftPeriodsToYear(m_year);
    else
        m_periods.ResetPeriods(answers.periodLayout, m_yearFirstDay);
    Notify(0);
    SetYearBounds();

    // A year carried into the next one starts with no salary and with the
    // month-to-month amounts its first salary takes on; another source's
    // salaries go.
    const bool carried = !fromModel && m_year == app.currentDocumentYear + 1;
    if (carried) {
        const bool keep = answers.keepPreviousData;
        CValueSet::ReopenList(m_employees, CValueSet::kScopeEmployee, keep, lastPeriod);
        CValueSet::ReopenList(m_groups, CValueSet::kScopeGroup, keep, lastPeriod);
        CValueSet::ReopenList(m_company.get(), CValueSet::kScopeCompany, keep, lastPeriod);
    }
    RemoveEmployees(fromModel);
    if (!carried)
        ClearAllSalaries();
    m_company->Calculate(-1, rub::kDonnee, CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Skip);
    ClearRedundantEnteredValues();

    SetModifiedFlag(1);
    // A new year stopped before its file was in place left its salaries
    // under a name of its own.
    RemoveStoppedWrites(path);
    if (!SaveFile(path))
        return false;
    // A working save or load marker left under this name by a file that is
    // gone is not this file's unsaved work: opening it would bring back that
    // file's employees.
    unlink(CDocumentStorage::WorkingSaveOf(path).c_str());
    unlink(CDocumentStorage::LoadMarker(path).c_str());
    SetModifiedFlag(1);
    SetCurrentEmployeePeriod(-1, -1);
    Notify(0);
    m_lastSaveTexts = app.installation;
    m_lastSaveTime = int32_t(std::time(nullptr));
    m_fileVersion = {kFormatMajor, kFormatMinor, kFormatBuild};
    return true;
}
