#pragma once
// The document's commands that open the data form and make salaries: the
// company's identity and coefficients, an employee's data (new or modified),
// the groups, the salary of the month and all salaries of a month. Each edits
// copies and hands them back to the document only after OK on a document
// that may be changed.
#include <memory>
#include <vector>

#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/SalariesMadeAgain.h"

class CDataSheet;
class CPostalList;
class CValueSet;

class CDataFormCommands {
public:
    // Help topics of the forms: 0x10000 + the command.
    enum Command {
        kIdentity = 32793,
        kCoefficients = 32792,
        kCoefficientsKey = 32851,
        kModifyEmployee = 111,
        kNewEmployee = 32775,
        kGroups = 32822,
        kMonthSalary = 32779,
        kAllSalaries = 32823,
    };

    CDataFormCommands(CDuzazoreDoc& document, CPostalList* postal, bool makerMode);

    void OnCompanyForm(Command which);
    void OnEmployeeData(bool newEmployee);
    void OnGroups();
    void OnSalaireDuMois();
    void DoAllSalaries();

private:
    // The form's parameters shared by every use.
    void Prepare(CDataSheet& sheet, CValueSet* sets, int period, Command command) const;
    // Runs the form; true after OK.
    static bool Run(CDataSheet& sheet);
    // Global values (period -1) or a period brought up to date, the lock ignored.
    static void UpToDate(CValueSet* set, int period);
    // The change of an employee, a group or the company shown everywhere.
    void Commit();
    // When no employee of the group filter is left without a salary of the
    // period, the clerk is told why; true then.
    bool TellsNothingToMake(int period, int groupFilter) const;
    // The employees whose salary of the period was made without a sex
    // chosen, named once in a scrolling list.
    void ReportNoSex(const std::vector<const CValueSet*>& employees, int period) const;
    // Why the employee's salary of the period opens to be looked at only:
    // posted, blocked by a later salary, or its month blocked.
    void TellWhyLocked(const CValueSet& employee, const CValueSet& copy, int period);
    // True when the clerk, told which salaries of the period would pay
    // less than nothing, wants them made all the same.
    bool AsksToMakeNegative(int period, const std::vector<CDuzazoreDoc::NegativePay>& negative);
    // The salaries of later months that making the period's left as they
    // were made (blocked, posted or paid) are named, with how they are made
    // again to count the period.
    void TellLaterSalariesLeft(int period, const std::vector<CDuzazoreDoc::SalaryOfMonth>& left) const;
    // Names the later months whose own entries kept a value other than
    // the one the month now carries to them, and how to change them.
    void TellOwnEntriesKept(const CValueSet& employee, int period, const std::vector<OwnEntry>& own) const;
    // After a change of the company's or a group's values (before: the set
    // as it was): the months whose salaries were made with the old values
    // are named, and made again if the clerk wants, the blocked ones left and
    // named; otherwise marked for the payment to warn.
    void OfferToRemake(const CValueSet& before, const CValueSet& after);

    CDuzazoreDoc& m_document;
    CPostalList* m_postal;
    bool m_makerMode;
};
