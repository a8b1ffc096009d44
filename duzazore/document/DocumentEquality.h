#pragma once
// Field-by-field comparison of two payroll documents: everything a payroll
// file stores, the document's own settings one by one and each owned object
// (item table, every value set, tab list, payment definition, presentation
// slot, export model, fund list, tax tables, periods) by its stored form.
// Working state (selection, print run, modes) is not compared.
#include <string>
#include <vector>

class CAssuranceList;
class CDuzazoreDoc;
class CPeriodTable;
class CValueSet;

// The names of the fields that differ ("year", "employee 3", "presentation
// slot 12"...); empty when the documents are equal.
std::vector<std::string> CompareDocuments(const CDuzazoreDoc& a, const CDuzazoreDoc& b);
// The two value sets would be stored alike: a form left with OK on what it
// showed changed nothing.
bool SameStoredValues(CValueSet& a, CValueSet& b);
// Two lists of value sets (groups) of the same length whose sets would be
// stored alike, in the same order.
bool SameStoredSets(CValueSet* a, CValueSet* b);
bool SameStoredFunds(CAssuranceList& a, CAssuranceList& b);
bool SameStoredPeriods(CPeriodTable& a, CPeriodTable& b);
