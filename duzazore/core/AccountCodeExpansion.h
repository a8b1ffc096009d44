#pragma once
// Expansion of the placeholders "<n>" in posting accounts by the substitution
// codes of the employee, the employee's group and the company: "<n>" becomes
// word n (counted from 1, words separated by single blanks) of the
// employee's code, else of the group's, else of the company's.
#include <string>

// Replaces the placeholders of text; TRUE when at least one was replaced.
// Placeholders inside the employee's code are first expanded with the
// group's and the company's codes. A code word that holds its own
// placeholder ends after a bounded number of steps.
bool ExpandAccountPlaceholders(std::string& text, const std::string& employeeCode,
                               const std::string& groupCode, const std::string& companyCode);

class CValueSet;

// The expansion with the substitution codes (special field 32; the analytic
// variant special field 33) of an employee for the period and the whole-year
// codes of the employee's group and of the company.
bool ExpandAccountCode(const CValueSet& employee, std::string& text, int period);
bool ExpandAnalyticCode(const CValueSet& employee, std::string& text, int period);
