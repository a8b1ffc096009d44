#include "duzazore/core/CRubField.h"

#include "duzazore/core/CChunkArchive.h"

void CRubField::MergeNames(const CLangStr& source)
{
    for (int lang = 0; lang < 8; ++lang) {
        const std::string& own = noms.GetSlot(lang);
        if (!own.empty() && own != nomsModele.GetSlot(lang))
            continue;  // the user's own name stays
        const std::string& theirs = source.GetSlot(lang);
        if (own != theirs)
            noms.GetSlot(lang) = theirs;
    }
}

void CRubField::CopyFrom(const CRubField& src, int mode, bool keepCalcul)
{
    if (this == &src)
        return;
    if (mode == 2) {
        MergeNames(src.noms);
        nomsModele.Copy(src.noms);
    } else {
        if (mode == 1)
            noms.Copy(src.noms);
        numText = src.numText;
        compteDebit = src.compteDebit;
        compteCredit = src.compteCredit;
        compteAnalytique = src.compteAnalytique;
        codeTva = src.codeTva;
        libelle.Copy(src.libelle);
        modeCompta = src.modeCompta;
        nomsModele.Copy(src.nomsModele);
    }
    if (!keepCalcul)
        calcul.CopyFrom(src.calcul);
    unite = src.unite;
    sourceSet = src.sourceSet;
    sourceRow = src.sourceRow;
    lastUse = src.lastUse;
    useScore = src.useScore;
}

void CRubField::Serialize(CChunkArchive& ar)
{
    ar.BeginChunk("FLD1", 10);
    const int version = ar.GetChunkVersion();
    const bool loading = !ar.IsStoring();

    noms.Serialize(ar);
    if (loading && version < 8) {
        for (int lang = 4; lang < 8; ++lang)
            noms.EmptyText(0, lang);
    }
    ar.XferString(numText);
    calcul.Serialize(ar);
    ar.XferShortAsByte(unite);
    if (loading && version < 2)
        unite = -1;
    ar.XferShortAsUByte(sourceSet);
    if (version >= 4)
        ar.XferShort(sourceRow);
    else
        ar.XferShortAsUByte(sourceRow);
    nomsModele.Serialize(ar);
    ar.XferString(compteDebit);
    ar.XferString(compteCredit);
    ar.XferString(compteAnalytique);
    if (version >= 7) {
        libelle.Serialize(ar);
    } else {
        std::string text;
        ar.XferString(text);
        libelle.SetText(text, 0, 0, true);
    }
    ar.XferShortAsByte(modeCompta);
    ar.XferDWord(lastUse);
    ar.XferLong(useScore);
    ar.XferString(codeTva);
    ar.EndChunk();
}
