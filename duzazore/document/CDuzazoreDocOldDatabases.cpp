// The record databases of an older payroll file taken over into the
// document: groups from the archive's group records, insurance funds,
// the company's coefficients and field definitions, employees, salaries.
#include <memory>
#include <string>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/COldFileState.h"
#include "duzazore/document/CSalaryChangeReport.h"
#include "duzazore/document/OldFundRecords.h"
#include "duzazore/document/OldRecordWalk.h"
#include "gralm32/CAccess.h"
#include "gralm32/GralmStatus.h"

namespace {

enum OldDatabase { kEmployees, kSalaries, kInsurance };
constexpr int kFirstGroupSlot = 1;
constexpr int kLastGroupSlot = 100;
// The group codes of a record's texts 1 to 4, in the order of the fields
// 0x4000001E to 0x40000021.
constexpr int kGroupCodeTexts[4] = {2, 1, 3, 4};
constexpr int kFirstGroupCode = 30;
constexpr int16_t kFieldEmployee = 0;
constexpr int16_t kFieldSalaryEmployee = 1;
constexpr int16_t kFieldPeriodCode = 2;
constexpr int kCoefficientInsurance = 47;
constexpr int kKindsSalary = rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase;
// Amounts the old file computed stay computed in the second pass.
constexpr int kKeepComputed = 0x80;
constexpr uint32_t kSortAscending = 1;
constexpr uint32_t kSortDescending = 2;
// Locked salaries whose recalculation the maker is shown.
constexpr int kReportedLocks = 10;

// Shows the maker what a recalculation would change in a locked salary taken
// over; the document keeps what the old file computed.
void ReportRecalculatedCopy(const CValueSet& set, int period)
{
    CSalaryChangeReport& report = CSalaryChangeReport::Instance();
    report.TakeSalarySnapshot(set);
    CValueSet copy(set);
    copy.InvalidatePeriod(period, 0, true);
    copy.Calculate(period, kKindsSalary, CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix);
    report.ShowSalaryChanges(copy, period, false);
}

}  // namespace

void CDuzazoreDoc::ConvertOldDatabases(const std::function<void(const std::string&)>& status,
                                       const std::function<void()>& listPersonal)
{
    COldFileState& old = GetOldFileState();
    const bool fromModel = m_suiteMark != 0;
    ConvertOldGroups(old);
    if (CDatabase* db = old.databases[kInsurance].get())
        TakeOverOldFunds(*db, m_funds[kFundsSickness], m_funds[kFundsLpp]);
    m_table.ApplyOldCoefficients(*m_company, old.coefficients, fromModel);
    m_settings.insuranceOption1 =
        int32_t(old.coefficients.GetCoefficient(kCoefficientInsurance, CCoefficientTable::kSetB).Int());
    m_table.ApplyOldDefinitions(
        old.fields,
        [&old](int row) {
            const std::string* text = old.TextOf(row);
            return text ? *text : std::string();
        },
        fromModel);
    m_table.BuildSpecialIndex();
    SyncBasesWithAvs();
    if (m_suiteMark == 0 && listPersonal)
        listPersonal();
    // The employees take over what the company and their groups hold now.
    RecalculateParentGlobals();
    if (CDatabase* db = old.databases[kEmployees].get())
        ConvertOldEmployees(*db, fromModel);
    if (CDatabase* db = old.databases[kSalaries].get())
        ConvertOldSalaries(*db, fromModel, status);
    SortEmployees(0);
    // As after every load: what an entered value only repeats goes.
    ClearRedundantEnteredValues();
}

void CDuzazoreDoc::ConvertOldGroups(const COldFileState& old)
{
    delete m_groups;
    m_groups = nullptr;
    EnsureUngroupedGroup();
    for (size_t i = 0; i < old.records.size() && i <= size_t(kLastGroupSlot); ++i) {
        const std::array<std::string, 5>& record = old.records[i];
        if (record[0].empty())
            continue;
        CValueSet* group = m_groups;
        if (i >= size_t(kFirstGroupSlot)) {
            group = new CValueSet(&m_table, this, m_company.get());
            group->LinkInto(m_groups, true);
            group->SetText(record[0], rub::SpecialFieldId(rub::kSpecialGroupName), -1, 0);
            group->SetValue(Fract64(int64_t(CValueSet::kUngroupedReference + int(i))),
                            rub::SpecialFieldId(rub::kSpecialGroupRef), -1, 0);
        }
        for (int c = 0; c < 4; ++c)
            group->SetText(record[size_t(kGroupCodeTexts[c])], rub::SpecialFieldId(kFirstGroupCode + c), -1,
                           0);
    }
}

std::string CDuzazoreDoc::OldFundOf(int specialId, int oldNumber) const
{
    const CAssuranceList& list = m_funds[specialId == rub::kSpecialFundLpp ? kFundsLpp : kFundsSickness];
    const CAssurance* fund = list.FindByOldNumber(oldNumber);
    return fund ? fund->GetIdent() : std::string();
}

CValueSet* CDuzazoreDoc::OldEmployee(int32_t number)
{
    if (CValueSet* set = FindEmployeeByNumber(number))
        return set;
    auto* set = new CValueSet(&m_table, this, m_company.get());
    set->LinkInto(m_employees, false);
    EmployeeListChanged();
    set->SetValue(Fract64(int64_t{number}), rub::SpecialFieldId(rub::kSpecialUniqueNumber), -1, 0);
    return set;
}

void CDuzazoreDoc::ConvertOldEmployees(CDatabase& db, bool fromModel)
{
    const auto fundOf = [this](int id, int number) { return OldFundOf(id, number); };
    CAccess all(&db, 1);
    ForEachOldRecord(db, all, [&](const CRecord& record) {
        int32_t number = 0;
        if (record.GetFieldPtr(kFieldEmployee, &number) != kGralmOk)
            return;
        CValueSet* set = OldEmployee(number);
        m_table.ApplyOldValues(fromModel, db, record, *set, false, -1, 1, fundOf);
        set->AttachToGroup(m_groups);
        set->InvalidatePeriod(-1, 0, true);
        set->RecalculateGlobals();
    });
}

void CDuzazoreDoc::ConvertOldSalaries(CDatabase& db, bool fromModel,
                                      const std::function<void(const std::string&)>& status)
{
    const auto fundOf = [this](int id, int number) { return OldFundOf(id, number); };
    int locked = 0;
    for (int pass = 0; pass < 2; ++pass) {
        CAccess salaries(&db, 1);
        salaries.SortSet(0, kFieldSalaryEmployee, kSortAscending);
        salaries.SortSet(1, kFieldPeriodCode, pass == 0 ? kSortAscending : kSortDescending);
        salaries.ExtractSet(0, kFieldPeriodCode, pass == 0 ? CAccess::kGreaterEqual : CAccess::kLess,
                            int16_t(0), int16_t(-1));
        ForEachOldRecord(db, salaries, [&](const CRecord& record) {
            int32_t number = 0;
            int16_t code = 0;
            if (record.GetFieldPtr(kFieldSalaryEmployee, &number) != kGralmOk ||
                record.GetFieldPtr(kFieldPeriodCode, &code) != kGralmOk)
                return;
            const int period = code > 0 ? code - 1 : code < 0 ? ~code : -1;
            if (period >= CValueSet::kPeriods)
                return;  // no such period
            CValueSet* set = OldEmployee(number);
            if (status)
                status(std::to_string(number) + ": " + FormatEmployeeName(set));
            if (code > 0)
                set->InvalidatePeriod(period, 0, true);
            if (period >= 0)
                SetCurrentEmployeePeriod(GetEmployeeIndex(set), period);
            const int kinds = period < 0 ? rub::kDonnee : kKindsSalary;
            if (code >= 0) {
                m_table.ApplyOldValues(fromModel, db, record, *set, true, period, 1, fundOf);
                set->Calculate(period, kinds, CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix);
            }
            m_table.ApplyOldValues(fromModel, db, record, *set, true, period, 1, fundOf);
            set->InvalidatePeriod(period, 0, true);
            set->Calculate(period, kinds | kKeepComputed, CValueSet::CalcMode::IgnoreLock,
                           CValueSet::FinalPass::Fix);
            if (code < 0) {
                set->SetValue(Fract64(1), rub::SpecialFieldId(rub::kSpecialSalaryLock), period, 0);
                if (CDocumentContext::Get().makerMode && locked++ < kReportedLocks)
                    ReportRecalculatedCopy(*set, period);
            }
        });
    }
}
