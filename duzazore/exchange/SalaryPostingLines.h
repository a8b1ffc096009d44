#pragma once
// The posting lines of one salary item sub-field for a period, built from the
// item's posting definition: one line per employee ("Chaque employé"), or
// summed lines over the employees whose accounts agree, for all employees or
// group by group. Both ways out, the posting library and the salary exchange
// text file, build their lines here; they differ in what makes employees
// agree and in the labels of summed lines.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "duzazore/core/RubriqueDefs.h"
#include "gralm32/Fract64.h"

class CDuzazoreDoc;
class CRubrique;
class CRubriqueTable;
class CValueSet;

struct SalaryPostingLine {
    Fract64 amount;
    std::string debit;
    std::string credit;
    std::string vat;
    std::string analytic;
    std::string label;
    uint32_t employeeNumber = 0;  // 0 for a summed line
};

// The way out: the library compares all four account texts of a batch and
// labels summed lines by mode; the text file compares debit and credit only
// and labels a batch by its single employee or group.
enum class PostingRoute { Library, TextFile };

// Posting modes of a sub-field.
enum PostingMode : int16_t { kPostTotal = 0, kPostEachEmployee = 1, kPostGroups = 2 };

// What one run posts: the period and the group number (-1: all groups).
struct PostingScope {
    int period = 0;
    int group = -1;
};

// An item sub-field with a posting definition: both its stored accounts set.
struct PostedField {
    CRubrique* item = nullptr;
    int subField = 0;
    // One side of a multiple entry: the debit or the credit is "...".
    bool multiple = false;
};

// The posted sub-fields in posting order: allowances, deductions, bases,
// items in table order without separators, Valeur before E.Valeur.
std::vector<PostedField> PostedFields(const CRubriqueTable& table);

// Each line in order; a non-zero answer stops the building and is returned.
using PostingLineSink = std::function<int(const SalaryPostingLine&)>;

// The employees of the document in its order, read once per run.
std::vector<CValueSet*> DocumentEmployees(const CDuzazoreDoc& doc);

// The lines of one item sub-field (Valeur or E.Valeur), in the order the
// accounting program receives them. Salaries already posted give no line;
// each employee's accounts are evaluated once.
int BuildFieldLines(const CDuzazoreDoc& doc, const std::vector<CValueSet*>& employees, const CRubrique& item,
                    int subField, const PostingScope& scope, int mode, PostingRoute route,
                    const PostingLineSink& sink);

// The amount as posted: apostrophes between thousands, two decimals, blanks
// for decimals that are all zero ("5'000.  ", "1'234.50").
std::string PostingAmountText(const Fract64& amount);

// The salary of the period is posted (its posting number is a number other
// than 0).
bool IsSalaryPosted(const CValueSet& employee, int period);
// The employee's group number (-1 when it has none).
int EmployeeGroupNumber(const CValueSet& employee);
// The salary exists in the period and belongs to the scope's group.
bool InPostingScope(const CValueSet& employee, const PostingScope& scope);
