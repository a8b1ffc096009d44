#pragma once
// One sub-field record of a salary item (Valeur, Quantité, Déterminant,
// E.Valeur, E.Quantité) or one of its condition fields: names, number text,
// calculation, unit, posting data and recency of use. Stored as chunk "FLD1".
#include <cstdint>
#include <string>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/core/CLangStr.h"

class CChunkArchive;
class CRubriqueTable;

class CRubField {
public:
    CLangStr noms;        // the field's names, 8 language slots
    std::string numText;  // number under which the field is listed ("5010")
    CCalcul calcul;
    int16_t unite = -1;     // Quantité units: 0 days, 1 hours, 2 percent, 3 none; -1 unset
    int16_t sourceSet = 0;  // field of an older record database the value is taken over from
    int16_t sourceRow = 0;
    CLangStr nomsModele;  // the names as the model last supplied them
    std::string compteDebit;
    std::string compteCredit;
    std::string compteAnalytique;
    std::string codeTva;
    CLangStr libelle;        // posting text
    int16_t modeCompta = 0;  // 0 total, 1 per employee, 2 per group
    uint32_t lastUse = 0;    // time of the last use in a field chooser; 0 never
    int32_t useScore = 0;

    // Copies another record. Mode 1 copies the names, modes 0 and 1 the number
    // text and the posting data, mode 2 merges the names instead (a name the
    // user changed stays). Every mode copies the calculation (unless
    // keepCalcul), the unit, the take-over source and the recency.
    void CopyFrom(const CRubField& src, int mode, bool keepCalcul = false);

    // Per language slot: a name of the user's own (differing from the model
    // name and not empty) stays, any other takes the source's name.
    void MergeNames(const CLangStr& source);

    // Recency: a use counts when at least 6 minutes have passed since the
    // last; the score falls by one a minute and rises with each use.
    void NoteUse(uint32_t now);
    int32_t GetUseScore(uint32_t now) const;

    // 0 when equal to the other record: in a full comparison the names,
    // number text and model names; unless tolerateCalcul the calculation;
    // always the unit and the take-over source. Accounts, posting data and
    // recency never count.
    int Differs(const CRubField& other, bool full, bool tolerateCalcul) const;
    bool CalculDiffers(const CRubField& other) const { return !calcul.IsSameText(other.calcul); }
    // A readable dump for comparing definitions: the label, number text,
    // names, model names, calculation (read through the table) and postings.
    std::string DumpText(const std::string& label, const CRubriqueTable* table) const;
    // The label and the calculation's source text with empty lines removed;
    // empty for an empty calculation.
    static std::string DumpCalcul(const std::string& label, const CCalcul& calcul,
                                  const CRubriqueTable* table);

    // Chunk "FLD1" version 10.
    void Serialize(CChunkArchive& ar);
};
