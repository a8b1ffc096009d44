// What a conversion of an older document hands to the items: the old company
// coefficients, and the choice of the personal entries that stay.
#include <array>

#include "duzazore/core/CCoefficientTable.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CValueSet.h"

namespace {

constexpr int kSetEmployee = 1;
constexpr int kSetCoefficients = 2;
constexpr uint32_t kEmployerParts = 0x31800;
constexpr uint32_t kEmployeeParts = 0xA500;

constexpr std::array<int, 5> kSubFields{rub::kValeur, rub::kQuantite, rub::kDeterminant, rub::kEValeur,
                                        rub::kEQuantite};

enum class OldUse { Keep, Drop, EmployeeOnly, EmployerOnly };

// The use of an item by its Valeur's old row among the personal entries.
OldUse PersonalUse(int row, int dataCount, int employeeCount, int employerCount)
{
    if (row >= 200 && row <= 220)
        return row - 200 >= dataCount ? OldUse::Drop : OldUse::Keep;
    if (row < 250 || row > 270)
        return OldUse::Keep;
    const int g = row - 250;
    const bool employee = g < employeeCount;
    const bool employer = g < employerCount;
    if (employee && employer)
        return OldUse::Keep;
    if (employee)
        return OldUse::EmployeeOnly;
    return employer ? OldUse::EmployerOnly : OldUse::Drop;
}

}  // namespace

void CRubriqueTable::ApplyOldCoefficients(CValueSet& company, const CCoefficientTable& coefficients,
                                          bool fromModelMode)
{
    for (CRubrique* item = m_head; item; item = item->GetNext()) {
        if (item->IsLeftAloneByTakeOver(fromModelMode))
            continue;
        for (const int k : kSubFields) {
            int set = 0;
            int row = 0;
            item->GetGralmSource(k, set, row);
            if (set != kSetCoefficients)
                continue;
            const Fract64 women = coefficients.GetCoefficient(row, CCoefficientTable::kSetB);
            const Fract64 men = coefficients.GetCoefficient(row, CCoefficientTable::kSetA);
            if (women != men)
                item->ChangeModes(rub::kModeFemmeHomme, rub::kModeFemmeHomme);
            const rub::FieldId id = rub::MakeFieldId(item->GetNumero(), k);
            if (item->GetModes() & rub::kModeFemmeHomme)
                company.SetValue(women, id | rub::kSecondSex, -1, 0);
            company.SetValue(men, id, -1, 0);
        }
    }
}

void CRubriqueTable::DropUnusedOldItems(int dataCount, int employeeCount, int employerCount,
                                        bool fromModelMode)
{
    for (CRubrique* item = m_head; item;) {
        CRubrique* next = item->GetNext();
        int set = 0;
        int row = 0;
        item->GetGralmSource(rub::kValeur, set, row);
        OldUse use = OldUse::Keep;
        if (fromModelMode && (item->GetAutorisations() & rub::kAutDroppable) && !item->IsFromModel())
            use = OldUse::Drop;
        else if (set == kSetEmployee)
            use = PersonalUse(row, dataCount, employeeCount, employerCount);
        if (use == OldUse::Drop)
            delete item;  // its destructor takes it out of the table
        else if (use == OldUse::EmployeeOnly)
            item->ChangeModes(kEmployerParts, 0);
        else if (use == OldUse::EmployerOnly)
            item->ChangeModes(kEmployeeParts, 0);
        item = next;
    }
}
