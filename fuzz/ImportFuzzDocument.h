/*
 * Builds one small payroll document in memory and hands the same one to every caller. It is put
 * together in a fixed order: language tables and quiet boxes, then the items, then the index of
 * special items, and last the employees, whose values are stored through those special items.
 */
#pragma once
// A payroll document for the import fuzz targets: the items the imports
// read (employee number, month, year, group, AVS numbers, birth date, sex),
// an allowance and a data item, and two employees. Boxes answer quietly.
#include <cstdint>
#include <string>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "fuzz/QuietUi.h"

namespace fuzzinput {

// The document is made on the first call and kept until the process ends, so what one input
// changes is still there for the next.
inline CDuzazoreDoc& ImportDocument()
{
    static CDuzazoreDoc* doc = [] {
        LangInitModules();
        QuietUi::Installed();
        auto* d = new CDuzazoreDoc;
        d->SetYear(2024);
        struct Item {
            uint16_t number;
            const char* ident;
            int genre;
            uint32_t type;
            int special;
        };
        // A special of 0 marks an ordinary item, which gets no special id; SALAIREM and TELEPHON
        // are the two.
        const Item items[] = {
            {1, "NOMEMPLO", rub::kDonnee, rub::kModeAlpha, rub::kSpecialSurname},
            {3, "NUMEMPLO", rub::kDonnee, rub::kModeNumerique, rub::kSpecialUniqueNumber},
            {4, "GROUPEEM", rub::kDonnee, rub::kModeNumerique, rub::kSpecialGroupRef},
            {5, "MOISCOUR", rub::kDonnee, rub::kModeNumerique, rub::kSpecialCurrentPeriod},
            {6, "ANNEETRT", rub::kDonnee, rub::kModeNumerique, rub::kSpecialYear},
            {7, "NOAVSANC", rub::kDonnee, rub::kModeAlpha, rub::kSpecialOldAvs},
            {8, "NOAVSNEW", rub::kDonnee, rub::kModeAlpha, rub::kSpecialNewAvs},
            {9, "NAISSANC", rub::kDonnee, rub::kModeDate, rub::kSpecialBirthDate},
            {10, "SEXEEMPL", rub::kDonnee, rub::kModeNumerique, rub::kSpecialSex},
            {20, "SALAIREM", rub::kIndemnite, rub::kModeNumerique, 0},
            {30, "TELEPHON", rub::kDonnee, rub::kModeAlpha, 0},
        };
        for (const Item& i : items) {
            auto* item = new CRubrique(&d->GetTable(), i.number);
            item->SetIdent(i.ident);
            item->SetGenre(int16_t(i.genre));
            // Every item may hold values for employees, groups and the company alike, on top of
            // its own type.
            item->SetModes(i.type | rub::kModeEmployes | rub::kModeGroupes | rub::kModeEntreprise |
                           rub::kModeValeurUsed);
            if (i.special != 0)
                item->SetSpecialId(i.special);
        }
        // Has to follow the loop that sets the special ids, and comes before the employees, which
        // look fields up by them.
        d->GetTable().BuildSpecialIndex();
        d->EnsureUngroupedGroup();
        for (int n = 1; n <= 2; ++n) {
            auto* e = new CValueSet(&d->GetTable(), d, d->GetCompany());
            e->SetValue(Fract64(n), rub::SpecialFieldId(rub::kSpecialUniqueNumber), -1, 0);
            // Both employees get the same old number, so only the unique numbers 1 and 2 tell them
            // apart.
            e->SetText("123.45.678.901", rub::SpecialFieldId(rub::kSpecialOldAvs), -1, 0);
            d->AddEmployee(e);
        }
        return d;
    }();
    return *doc;
}

}  // namespace fuzzinput
