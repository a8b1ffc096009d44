#pragma once
// The special fields by number: the values of an employee, a group or the
// company that are not salary items. Each is carried by the item whose
// special id it is; rub::SpecialFieldId(n) names its field.
namespace rub {

enum SpecialNumber : int {
    kSpecialSurname = 1,            // "Nom de l'employé"
    kSpecialSex = 3,                // "Sexe de l'employé"
    kSpecialOldAvs = 4,             // "N° AVS"
    kSpecialBirthDate = 5,          // "Date de naissance"
    kSpecialSalaryShown = 6,        // "Salaire affiché tableau général"
    kSpecialSelectedPeriod = 7,     // "Mois sélectionné"
    kSpecialCurrentPeriod = 8,      // "Mois courant"
    kSpecialSelectedEmployee = 9,   // "Employé sélectionné"
    kSpecialCurrentEmployee = 10,   // "Employé courant"
    kSpecialPeriodStart = 11,       // "Début de la période"
    kSpecialPeriodEnd = 12,         // "Fin de la période"
    kSpecialGroupRef = 13,          // "Référence d'un groupe"
    kSpecialGroupName = 14,         // "Nom du groupe"
    kSpecialSortKey = 15,           // "AVS ou date de naissance"
    kSpecialFundLpp = 16,           // "Assurance LPP"
    kSpecialFundSickness = 17,      // "Assurance maladie"
    kSpecialEntryDate = 18,         // "Date d'entrée de l'employé"
    kSpecialExitDate = 19,          // "Date de sortie de l'employé"
    kSpecialEmployeeLanguage = 20,  // "Langue de l'employé"
    kSpecialUniqueNumber = 22,      // "Numéro unique de l'employé"
    kSpecialToday = 23,             // "Aujourd'hui"
    kSpecialPage = 24,              // "Page courante"
    kSpecialPageCount = 25,         // "Nombre de pages"
    kSpecialYear = 26,              // "Année traitée"
    kSpecialTaxTable = 27,          // "Barème impôt source"
    kSpecialNationality = 28,       // "Nationalité"
    kSpecialGroupAccounts = 32,     // "Compta pour le goupe"
    kSpecialGroupAnalytic = 33,     // "Analytique pour le groupe"
    kSpecialSalaryLock = 34,        // "Salaire bloqué"
    kSpecialPrintedGroup = 35,      // "Nom groupe imprimé"
    kSpecialPosted = 36,            // "Salaire comptabilisé"
    kSpecialPaid = 37,              // "Paiements DTA/OPAE"
    kSpecialSalaryDate = 38,        // "Date d'établissement du salaire"
    kSpecialAlwaysSave = 42,        // "Enregistre toujours"
    kSpecialPeriodCount = 43,       // "Nombre de périodes"
    kSpecialPrintFirstDay = 45,     // "Deb période impression"
    kSpecialPrintLastDay = 46,      // "Fin période impression"
    kSpecialEmployeePage = 47,      // "Page selon employé"
    kSpecialPeriodDays = 48,        // "Durée de la période (== fin de période)"
    kSpecialEmployeeClass = 49,     // "Classe RARURA"
    kSpecialDtaSender = 50,         // "E.Valeur": the sender identification of the DTA files
    kSpecialNewAvs = 51,            // "Assurance sociale (nouveau AVS)"
    kSpecialSoftwareLanguage = 52,  // "Langue du logiciel"
    kSpecialCumulatedPeriod = 53,   // "Cumulé pour mois x"
};

// The values of a salary's lock (kSpecialSalaryLock) by what blocked it: any
// value of at least 1 blocks. 1 is the month blocked by the clerk, the
// posting, or a file that did not keep the cause; a later salary confirmed
// in its form blocks the one before it with its own value, so that the
// program can name that cause.
constexpr int kLockBlocked = 1;
constexpr int kLockByLaterSalary = 2;

}  // namespace rub
