#include "duzazore/exchange/SalaryImport.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_set>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CRecalcDlgState.h"
#include "duzazore/document/LeftAsMade.h"
#include "duzazore/exchange/CImportDuzazoreState.h"
#include "duzazore/exchange/CImportEmployeeIndex.h"
#include "duzazore/exchange/CImportEmployesState.h"
#include "duzazore/exchange/CImportQuestionState.h"
#include "duzazore/exchange/ImportTextRoom.h"
#include "duzazore/exchange/ImportValueReading.h"
#include "duzazore/exchange/PrintfText.h"
#include "kestrom/CWaitState.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"

namespace {

constexpr int kMsgNoEmployee = 642;
constexpr int kMsgOneImported = 40904;
constexpr int kMsgImported = 40902;
constexpr int kMsgOneEmployee = 161090007;  // "Un employé a été importé."
constexpr int kMsgEmployees = 161090008;    // "%1 {employé a été importé|employés ont été importés}."
constexpr int kMsgOneErased = 40905;
constexpr int kMsgErased = 40906;
// "Le fichier %s n'a pas pu être renommé en .old." (own number)
constexpr int kMsgRenameFailed = 161090002;
// Allowances, deductions and bases: the salary without the data.
constexpr int kSalaryKinds = 14;
// From this many cells on, an import shows its progress.
constexpr size_t kLongImportCells = 2000;
constexpr unsigned kStrImporting = 47901;  // "Importation des salaires..."

std::string NoEmployeeText(int32_t number, const std::string& path, int32_t line)
{
    return FillPrintf(LangString(kMsgNoEmployee),
                      {std::to_string(number), platform::Utf8ToCp1252(path), std::to_string(line)});
}

// One pass of ImportCells over the runs of cells of one employee and mode.
class CImportPass {
public:
    CImportPass(CDuzazoreDoc& doc, CImportEmployeeIndex& index, int32_t salaryDay, bool collect,
                std::vector<int32_t>& employees, int eraseMode, const std::string& path)
        : m_doc(doc)
        , m_index(index)
        , m_salaryDay(salaryDay)
        , m_collect(collect)
        , m_employees(employees)
        , m_eraseMode(eraseMode)
        , m_path(path)
    {
    }

    void Run(ImportCell* first, ImportCell* end);
    const ImportCounts& Counts() const { return m_counts; }
    // A long import shows its progress instead of each employee's name.
    void ShowProgress(CWaitState* progress) { m_progress = progress; }

private:
    CValueSet* CreateEmployee(int32_t number);
    int AskCreate(const ImportCell& cell);
    bool ShouldImport(CValueSet& employee, int mode, int period);
    static int32_t NumberOf(const CValueSet& employee);
    void Keep(const CValueSet& employee);
    void ShowNotice(const CValueSet& employee);
    void Import(CValueSet& employee, const ImportCell* first, const ImportCell* end, int period);

    CDuzazoreDoc& m_doc;
    CImportEmployeeIndex& m_index;
    int32_t m_salaryDay;
    bool m_collect;
    std::vector<int32_t>& m_employees;
    int m_eraseMode;
    const std::string& m_path;
    bool m_yesToAll = false;
    ImportCounts m_counts;
    CRecalcDlgState m_notice;
    std::unique_ptr<platform::DialogView> m_view;
    CWaitState* m_progress = nullptr;
    // Collect pass: the numbers of the employees to create.
    std::unordered_set<int32_t> m_toCreate;
};

int CImportPass::AskCreate(const ImportCell& cell)
{
    if (m_yesToAll)
        return 1;
    CImportQuestionState question;
    question.m_question = NoEmployeeText(cell.employee, m_path, cell.line);
    switch (platform::Ui().RunDialog(CImportQuestionState::kTemplate, question)) {
    case CImportQuestionState::kYesToAll:
        m_yesToAll = true;
        return 1;
    case platform::kOk:
        return 1;
    default:
        return 4;
    }
}

CValueSet* CImportPass::CreateEmployee(int32_t number)
{
    auto employee = std::make_unique<CValueSet>(&m_doc.GetTable(), &m_doc, m_doc.GetCompany());
    const int32_t given = number > 0 ? number : m_index.NextNumber();
    employee->SetValue(Fract64(given), rub::SpecialFieldId(rub::kSpecialUniqueNumber), -1, 0);
    CValueSet* added = employee.release();
    m_doc.AddEmployee(added);
    m_index.Add(added, given);
    return added;
}

// Steps 4 to 6: whether the run goes on to its import (the collect pass
// gathers instead). A salary left as made is neither erased nor imported
// over: the import pass names it.
bool CImportPass::ShouldImport(CValueSet& employee, int mode, int period)
{
    if (period >= 0 && !employee.HasSalary(period))
        return mode != 3 && mode != 4;
    if (mode == 0 || mode == 4)
        return false;
    // Any other mode leaves the choice to dialog 1612.
    const bool chosen = mode < 0 || mode > 4;
    if (m_collect && chosen) {
        m_employees.push_back(NumberOf(employee));
        return false;
    }
    if (period >= 0 && IsLeftAsMade(employee, period)) {
        if (!m_collect)
            Keep(employee);
        return false;
    }
    if (!m_collect && (mode == 2 || mode == 3) && period >= 0) {
        employee.ClearSalary(period, kSalaryKinds);
        if (mode == 3)
            ++m_counts.erased;
    }
    if (!chosen)
        return mode != 3;
    // The selected salaries of the erase mode were erased before and went
    // through the first test.
    if (m_eraseMode == CImportEmployesState::kModeErase)
        return false;
    return std::find(m_employees.begin(), m_employees.end(), NumberOf(employee)) != m_employees.end();
}

int32_t CImportPass::NumberOf(const CValueSet& employee)
{
    Fract64 number;
    employee.GetValue(number, rub::SpecialFieldId(rub::kSpecialUniqueNumber), -1, 0);
    return number.IsNaN() ? 0 : int32_t(number.Int());
}

// Named once, however many of its lines the file holds.
void CImportPass::Keep(const CValueSet& employee)
{
    std::vector<const CValueSet*>& kept = m_counts.kept;
    if (std::find(kept.begin(), kept.end(), &employee) == kept.end())
        kept.push_back(&employee);
}

void CImportPass::ShowNotice(const CValueSet& employee)
{
    if (m_progress != nullptr)
        return;
    m_notice.m_name = m_doc.FormatEmployeeName(&employee);
    if (!m_view)
        m_view = platform::Ui().OpenView(CRecalcDlgState::kTemplate, m_notice);
    if (m_view) {
        m_view->Refresh();
        m_view->Pump();
    }
}

void CImportPass::Import(CValueSet& employee, const ImportCell* first, const ImportCell* end, int period)
{
    if (period >= 0)
        employee.SetValue(Fract64(m_salaryDay), rub::SpecialFieldId(rub::kSpecialSalaryDate), period, 0);
    ++m_counts.imported;
    bool global = false;
    for (const ImportCell* cell = first; cell != end; ++cell) {
        if (cell->fieldId == 0)
            continue;
        const CRubrique* item = m_doc.GetTable().FindByNumber(cell->fieldId);
        const bool data = item != nullptr && item->GetGenre() == rub::kDonnee;
        global = global || data || period < 0;
        employee.SetFromText(cell->text, cell->fieldId, data ? -1 : period, 0, false);
        if (cell->fieldId == rub::SpecialFieldId(rub::kSpecialGroupRef))
            employee.AttachToGroup(m_doc.GetGroups());
    }
    if (period >= 0) {
        employee.InvalidatePeriod(period, 0, false);
        employee.Calculate(period, 15, CValueSet::CalcMode::RespectLock, CValueSet::FinalPass::Fix);
    }
    if (global) {
        employee.InvalidatePeriod(-1, 0, false);
        employee.Calculate(-1, 1, CValueSet::CalcMode::RespectLock, CValueSet::FinalPass::Fix);
    }
    m_doc.SetChangedSinceBackup(true);
    m_doc.SetModifiedFlag(1);
}

void CImportPass::Run(ImportCell* first, ImportCell* end)
{
    const int32_t c = first->employee;
    int mode = first->mode;
    const int period = first->month - 1;
    CValueSet* employee = m_index.Find(c);
    if (employee == nullptr && period < 0) {
        if (m_collect) {
            if (mode >= 0 && mode <= 2)
                mode = 1;
            else if (mode < 0 || mode > 4)
                mode = c <= 0 ? 1 : AskCreate(*first);
            for (ImportCell* cell = first; cell != end; ++cell)
                cell->mode = mode;
            if (mode == 1 && m_toCreate.insert(c).second)
                ++m_counts.created;
        } else if (mode <= 1) {
            employee = CreateEmployee(c);
        }
    }
    if (employee == nullptr) {
        if (!m_collect) {
            ++m_counts.unknown;
            platform::MessageBox(NoEmployeeText(c, m_path, first->line), platform::Buttons::Ok,
                                 platform::Icon::Warning);
        }
        return;
    }
    if (!ShouldImport(*employee, mode, period))
        return;
    ShowNotice(*employee);
    if (!m_collect)
        Import(*employee, first, end, period);
}

}  // namespace

ImportCounts ImportCells(CDuzazoreDoc& doc, CImportEmployeeIndex& index, int32_t salaryDay,
                         std::vector<ImportCell>& cells, bool collect, std::vector<int32_t>& employees,
                         int eraseMode, const std::string& path)
{
    CImportPass pass(doc, index, salaryDay, collect, employees, eraseMode, path);
    CWaitState progress(CWaitState::kProgressTemplate);
    if (cells.size() >= kLongImportCells) {
        progress.SetOper(LangString(kStrImporting).c_str(), 0);
        progress.SetRange(100);
        progress.Open2();
        pass.ShowProgress(&progress);
    }
    for (size_t start = 0; start < cells.size();) {
        size_t end = start + 1;
        while (end < cells.size() && cells[end].employee == cells[start].employee &&
               cells[end].mode == cells[start].mode)
            ++end;
        pass.Run(cells.data() + start, cells.data() + end);
        progress.SetProgress(long(end * 100 / cells.size()));
        start = end;
    }
    return pass.Counts();
}

int EraseSalaries(const CImportEmployeeIndex& index, const std::vector<int32_t>& employees, int period)
{
    int erased = 0;
    for (const int32_t number : employees) {
        CValueSet* employee = index.Find(number);
        if (employee != nullptr && employee->HasSalary(period) && !IsLeftAsMade(*employee, period)) {
            employee->ClearSalary(period, kSalaryKinds);
            ++erased;
        }
    }
    return erased;
}

namespace {

constexpr int kMsgNoDefinition = 47903;
constexpr int kMsgTooManyEmployees = 47902;
constexpr int kMsgTooManyTexts = 47910;
constexpr unsigned kStrNoLine = 47904;
constexpr unsigned kStrNoValueColumn = 47905;
constexpr unsigned kStrLinesTooShort = 47906;
constexpr unsigned kStrLinesDropped = 47907;
constexpr unsigned kStrUnknownEmployees = 47908;
// "\n\nCes salaires sont bloqués, comptabilisés ou payés : l'importation les a laissés ... :%1 ..."
constexpr unsigned kStrKept = 47362;
constexpr const char* kSeparatorNames[] = {"Tab", ";", ",", "\\"};

// Whether the definition names any column at all.
bool HasDefinition(const CDuzazoreDoc& doc)
{
    const std::vector<std::string>& columns = doc.GetSettings().importColumns;
    return std::any_of(columns.begin(), columns.end(), [](const std::string& c) { return !c.empty(); });
}

std::string Fill(unsigned number, const std::vector<std::string>& arguments)
{
    return platform::FillArguments(LangString(number), arguments);
}

// Why an import that took nothing took nothing, from what the reading and
// the passes met; period: the one chosen for the import.
std::string WhyNothing(const CDuzazoreDoc& doc, const ImportReadReport& read, const ImportCounts& counts,
                       int period)
{
    const CDuzazoreDoc::Settings& settings = doc.GetSettings();
    if (read.dataLines == 0)
        return Fill(kStrNoLine, {std::to_string(settings.importFirstLine)});
    if (read.valueColumns == 0)
        return LangString(kStrNoValueColumn);
    std::string why;
    if (read.widestLine <= read.firstValueColumn) {
        const int32_t separator = settings.importSeparator;
        why += Fill(kStrLinesTooShort, {std::to_string(read.widestLine),
                                        kSeparatorNames[separator >= 0 && separator < 4 ? separator : 0],
                                        std::to_string(read.firstValueColumn + 1)});
    }
    if (read.droppedLines > 0) {
        const std::string month = period >= 0 ? doc.GetPeriodName(period) + " " : std::string();
        why += Fill(kStrLinesDropped,
                    {std::to_string(read.droppedLines), month + std::to_string(doc.GetYear())});
    }
    if (counts.unknown > 0)
        why += Fill(kStrUnknownEmployees, {std::to_string(counts.unknown)});
    return why;
}

// The salaries of the period the file would have redone, left as made,
// one a line with how to make them again; empty when there are none.
std::string KeptText(const CDuzazoreDoc& doc, const ImportCounts& counts, int period)
{
    if (counts.kept.empty())
        return {};
    std::vector<CDuzazoreDoc::SalaryOfMonth> kept;
    for (const CValueSet* employee : counts.kept)
        kept.push_back({employee, period});
    return Fill(kStrKept, {doc.SalaryLines(kept)});
}

// A file without salary items imported employees' data: it counts
// employees, not salaries.
void ShowCounts(const ImportCounts& counts, bool employeesData, const std::string& why)
{
    const std::string count = std::to_string(counts.imported);
    std::string text =
        employeesData          ? (counts.imported == 1 ? LangString(kMsgOneEmployee)
                                                       : platform::FillArguments(LangString(kMsgEmployees), {count}))
        : counts.imported == 1 ? LangString(kMsgOneImported)
                               : FillPrintf(LangString(kMsgImported), {count});
    if (counts.erased > 1)
        text += platform::FillArguments(LangString(kMsgErased), {std::to_string(counts.erased)});
    else if (counts.erased == 1)
        text += LangString(kMsgOneErased);
    platform::MessageBox(text + why, platform::Buttons::Ok,
                         why.empty() ? platform::Icon::Information : platform::Icon::Warning);
}

// The employees a file would create beyond what a payroll file holds are
// refused before any is created.
bool RoomForEmployees(const CImportEmployeeIndex& index, int created)
{
    if (index.Count() + created <= kMaxImportEmployees)
        return true;
    platform::MessageBoxNumber(
        LangActiveTable(), kMsgTooManyEmployees,
        {std::to_string(created), std::to_string(index.Count()), std::to_string(kMaxImportEmployees)},
        platform::Buttons::Ok, platform::Icon::Error);
    return false;
}

// A text data item takes the cell's text as it stands; any other value is
// stored as a number.
bool StoresText(const CDuzazoreDoc& doc, const ImportCell& cell)
{
    const CRubrique* item = cell.fieldId != 0 ? doc.GetRubriqueTable()->FindByNumber(cell.fieldId) : nullptr;
    return item != nullptr && item->GetGenre() == rub::kDonnee && (item->GetModes() & rub::kModeAlpha) != 0;
}

// The distinct texts a payroll file holds are numbered in 16 bits, as its
// employees: the texts the document holds and those the file brings beyond
// them must fit, or none is stored. The texts of lines that the import
// leaves aside later count too, so that no choice made afterwards can
// overflow.
bool RoomForTexts(const CDuzazoreDoc& doc, const std::vector<ImportCell>& cells)
{
    std::vector<std::string_view> texts;
    for (const ImportCell& cell : cells) {
        if (StoresText(doc, cell))
            texts.push_back(cell.text);
    }
    return RoomForImportedTexts(doc, texts, kMsgTooManyTexts);
}

// The imported file becomes "<name>.old", replacing an older one, so that the
// next import does not take the same salaries again.
void RenameToOld(const std::string& path)
{
    std::error_code error;
    std::filesystem::rename(path, path + ".old", error);
    if (error) {
        platform::MessageBox(FillPrintf(LangString(kMsgRenameFailed), {platform::Utf8ToCp1252(path)}),
                             platform::Buttons::Ok, platform::Icon::Warning);
    }
}

}  // namespace

void ImportDuzazore(CDuzazoreDoc& doc)
{
    if (!HasDefinition(doc)) {
        platform::MessageBoxNumber(LangActiveTable(), kMsgNoDefinition, {}, platform::Buttons::Ok,
                                   platform::Icon::Information);
        return;
    }
    CImportDuzazoreState dialog(doc);
    do {
        if (platform::Ui().RunDialog(CImportDuzazoreState::kTemplate, dialog) != platform::kOk)
            return;
    } while (!dialog.OnOK());
    doc.GetSettings().importLastFile = dialog.m_path;
    std::vector<ImportCell> cells;
    int period = dialog.m_period;
    ImportReadReport read;
    if (!ReadImportFile(doc, dialog.m_path, cells, period, &read))
        return;
    CImportEmployeeIndex index(doc);
    if (!KeepReadableCells(doc, index, cells))
        return;
    std::vector<int32_t> employees;
    const ImportCounts planned = ImportCells(doc, index, dialog.m_day, cells, true, employees,
                                             CImportEmployesState::kModeReplace, dialog.m_path);
    if (!RoomForEmployees(index, planned.created) || !RoomForTexts(doc, cells))
        return;
    int mode = CImportEmployesState::kModeReplace;
    if (!employees.empty()) {
        // The dialog's OK keeps only the chosen employees; applying it again
        // here would read the choice against the shortened list.
        CImportEmployesState choice(doc, employees, period);
        if (platform::Ui().RunDialog(CImportEmployesState::kTemplate, choice) != platform::kOk)
            return;
        employees = choice.m_employees;
        mode = choice.m_mode;
    }
    const int erasedFirst =
        mode == CImportEmployesState::kModeErase ? EraseSalaries(index, employees, period) : 0;
    const ImportCounts counts =
        ImportCells(doc, index, dialog.m_day, cells, false, employees, mode, dialog.m_path);
    const bool tookNothing = counts.imported == 0 && counts.erased == 0 && erasedFirst == 0;
    ShowCounts(counts, period < 0,
               KeptText(doc, counts, period) +
                   (tookNothing ? WhyNothing(doc, read, counts, dialog.m_period) : std::string()));
    if (tookNothing)
        return;
    doc.SortEmployees(0);
    doc.SetChangedSinceBackup(true);
    doc.SetModifiedFlag(1);
    doc.NotifyDataChanged();
    if (doc.GetSettings().importRenameFlag != 0)
        RenameToOld(dialog.m_path);
}
