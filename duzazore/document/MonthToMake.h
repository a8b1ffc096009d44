#pragma once
// What "all salaries of the month" finds in a period for a group filter
// (-1: all): an employee without a salary to make one for, or why there is
// none, for the clerk to be told.
class CDuzazoreDoc;
class CValueSet;

// Whether the employee's period shows a salary: one without is still to
// make.
bool ShowsSalary(const CValueSet& employee, int period);

enum class MonthToMake {
    kSomeone,
    kNoEmployee,    // the file has no employee
    kNoneInGroup,   // no employee is in the group chosen
    kNoneEmployed,  // none of them is employed in the period
    kAllMade,       // every one employed in it already has a salary
};

MonthToMake FindMonthToMake(const CDuzazoreDoc& doc, int period, int groupFilter);
