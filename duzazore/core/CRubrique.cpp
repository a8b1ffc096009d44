#include "duzazore/core/CRubrique.h"

#include <ctime>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/PayrollHelpers.h"

using namespace rub;

namespace {

uint32_t Now()
{
    return uint32_t(std::time(nullptr));
}

// Moves the bits of a word from old places to new ones, all at once.
uint32_t MoveBits(uint32_t word, const std::pair<uint32_t, uint32_t>* moves, size_t count)
{
    uint32_t cleared = word;
    uint32_t added = 0;
    for (size_t i = 0; i < count; ++i) {
        cleared &= ~moves[i].first;
        if (word & moves[i].first)
            added |= moves[i].second;
    }
    return cleared | added;
}

}  // namespace

CRubrique::CRubrique(CRubriqueTable* table, uint16_t number)
    : m_numero(number)
{
    MakeRandomIdent(m_ident);
    m_modifiedTime = Now();
    if (table)
        table->Append(this);
}

CRubrique::CRubrique(CRubriqueTable* table, const CRubrique& source)
{
    CopyFrom(source, 1);
    if (table)
        table->Append(this);
}

CRubrique::~CRubrique()
{
    if (m_table)
        m_table->Remove(this);
}

void CRubrique::CopyFrom(const CRubrique& src, int mode)
{
    if (this == &src)
        return;
    if (mode == 1) {
        if (m_table)
            m_table->UnmapItem(this);
        m_numero = src.m_numero;
        m_fromModel = src.m_fromModel;
        m_ident = src.m_ident;
        if (m_table)
            m_table->MapItem(this);
    }
    if (mode != 0) {
        m_modifiedTime = src.m_modifiedTime;
        m_patchTime = mode == 2 ? src.m_modifiedTime : src.m_patchTime;
        m_valueReset = src.m_valueReset;
    }
    m_genre = src.m_genre;
    m_modes = src.m_modes;
    m_modes2 = src.m_modes2;
    m_autorisations = src.m_autorisations;
    m_autorisations2 = src.m_autorisations2;
    m_specialId = src.m_specialId;
    m_editLength = src.m_editLength;
    m_debugFlags = src.m_debugFlags;
    m_nameResetLevel = src.m_nameResetLevel;
    m_positionResetLevel = src.m_positionResetLevel;
    m_importSelected = src.m_importSelected;
    m_tabsModele = src.m_tabsModele;
    m_tabsEnleves = src.m_tabsEnleves;
    m_tabsAjoutes = src.m_tabsAjoutes;
    m_autresTextes.Copy(src.m_autresTextes);
    m_calculListe.CopyFrom(src.m_calculListe);
    m_calculReouvertureEmploye.CopyFrom(src.m_calculReouvertureEmploye);
    m_calculReouvertureEmployeur.CopyFrom(src.m_calculReouvertureEmployeur);
    for (size_t i = 0; i < m_conditions.size(); ++i)
        m_conditions[i].CopyFrom(src.m_conditions[i], 0);
    if (mode != 2) {
        m_certificatPoint = src.m_certificatPoint;
        m_raison = src.m_raison;
        m_determinantPour = src.m_determinantPour;
    }
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i].CopyFrom(src.m_fields[i], mode);
}

void CRubrique::SetNumero(uint16_t n)
{
    if (m_table)
        m_table->UnmapItem(this);
    m_numero = n;
    if (m_table)
        m_table->MapItem(this);
}

void CRubrique::SetIdent(const std::string& ident)
{
    if (m_table)
        m_table->UnmapItem(this);
    m_ident = ident;
    if (m_table)
        m_table->MapItem(this);
}

void CRubrique::TouchModified()
{
    m_modifiedTime = Now();
}

std::string CRubrique::GetIdent(FieldId fieldId) const
{
    const int k = SubFieldOf(fieldId);
    if (k == 0)
        return m_ident;
    return m_ident + char('0' + k);
}

int32_t CRubrique::GetEditLength() const
{
    if ((m_modes & kTypeRue) == kTypeRue)
        return 200;
    return m_editLength;
}

void CRubrique::SetDebugFlags(bool on, int32_t bits)
{
    if (on)
        m_debugFlags = bits;
    else
        m_debugFlags &= ~bits;
}

void CRubrique::SetValueReset(int slot, int32_t counter)
{
    if (slot >= 0 && slot < 5)
        m_valueReset[size_t(slot)] = counter;
}

void CRubrique::SetAutresTextes(const CLangStr& texts)
{
    m_autresTextes.Copy(texts);
}

CRubField* CRubrique::RecordOfCode(int k)
{
    const int slot = SlotOf(k);
    return slot >= 0 ? &m_fields[size_t(slot)] : nullptr;
}

const CRubField* CRubrique::RecordOfCode(int k) const
{
    const int slot = SlotOf(k);
    return slot >= 0 ? &m_fields[size_t(slot)] : nullptr;
}

void CRubrique::SetGralmSource(int k, int set, int row)
{
    if (CRubField* field = RecordOfCode(k)) {
        field->sourceSet = int16_t(set);
        field->sourceRow = int16_t(row);
    }
}

void CRubrique::GetGralmSource(int k, int& set, int& row) const
{
    const CRubField* field = RecordOfCode(k);
    set = field ? field->sourceSet : 0;
    row = field ? field->sourceRow : 0;
}

void CRubrique::Serialize(CChunkArchive& ar)
{
    ar.BeginChunk("FIDL", 35);
    const int version = ar.GetChunkVersion();
    const bool loading = !ar.IsStoring();
    // Number and identifier are read in place: the table's maps follow.
    if (loading && m_table)
        m_table->UnmapItem(this);

    // 1-2. Number and model flag. Before version 15 bit 0x4000 of the number
    // marked an item from the model.
    ar.XferWord(m_numero);
    if (loading && version < 13)
        m_numero &= ~0x4000;
    if (version >= 15)
        ar.XferShort(m_fromModel);
    else if (loading)
        m_fromModel = (m_numero & 0x4000) ? 1 : 0;

    // 3-4. Kind and modes.
    ar.XferShort(m_genre);
    ar.XferDWord(m_modes);
    if (loading) {
        if (version < 25 && m_genre == kDonnee)
            m_modes &= ~(kModeReporte | kModeFixee);
        if (version < 16 && m_genre != kDonnee && !(m_modes & kModeNumerique))
            m_modes |= kModeReporte;
        if (version < 19 && m_genre == kDonnee && (m_modes & kModeEmployes))
            m_modes |= kModeFixee;
        if (version < 22 && m_genre == kDonnee && m_numero != 283)
            m_modes |= kModeReporte;
    }

    // 5. Certificate box; a separator has none, in memory as on reading.
    ar.XferIntAsShort(m_certificatPoint);
    if (m_modes & kModeSeparateur)
        m_certificatPoint = -1;

    // 6. The five sub-field records.
    for (CRubField& field : m_fields)
        field.Serialize(ar);

    // 7. Very old files kept one name: let it derive the sub-field names.
    if (loading && version < 3) {
        for (int lang = 0; lang < 2; ++lang) {
            const std::string plain = GetName(MakeFieldId(0, kValeur), lang);
            SetName(MakeFieldId(0, kValeur), std::string(), lang);
            SetName(MakeFieldId(0, kValeur), plain, lang);
        }
    }

    // 8-9.
    m_autresTextes.Serialize(ar);
    for (int i = 0; i < 2; ++i) {
        if (version >= 5)
            m_conditions[size_t(i)].Serialize(ar);
        else
            m_conditions[size_t(i)].calcul.Serialize(ar);
    }

    // 10-11.
    ar.XferString(m_determinantPour);
    ar.XferDWord(m_autorisations);
    if (loading) {
        if (version < 14) {
            m_autorisations = 0;
            m_autorisations2 = 0;
        }
        if (version < 18 && m_genre == kIndemnite)
            m_autorisations |= kAutDeterminantPour;
        if (version < 17) {
            static const std::pair<uint32_t, uint32_t> moves[] = {
                {0x200, 0x1000},   {0x800, 0x200},    {0x1000, 0x800},
                {0x4000, 0x20000}, {0x10000, 0x4000}, {0x20000, 0x10000},
            };
            m_modes = MoveBits(m_modes, moves, std::size(moves));
            m_autorisations = MoveBits(m_autorisations, moves, std::size(moves));
        }
    }

    // 12-17.
    if (version >= 5)
        m_conditions[2].Serialize(ar);
    else
        m_conditions[2].calcul.Serialize(ar);
    ar.XferIntAsShort(m_specialId);
    ar.XferString(m_tabsModele);
    if (loading && version < 12)
        m_tabsModele.clear();
    if (loading && version < 6 && m_specialId > 2)
        ++m_specialId;
    ar.XferString(m_ident);
    m_conditions[3].Serialize(ar);

    // 18-19.
    ar.XferIntAsShort(m_editLength);
    ar.XferDWord(m_modifiedTime);
    if (loading && (m_modifiedTime == 0 || version < 11))
        m_modifiedTime = Now();

    // 20-21. Trace marks are written but never read back.
    ar.XferString(m_tabsEnleves);
    ar.XferString(m_tabsAjoutes);
    ar.XferIntAsByte(m_debugFlags);
    if (loading)
        m_debugFlags = 0;

    // 22-26.
    m_calculReouvertureEmploye.Serialize(ar);
    m_calculReouvertureEmployeur.Serialize(ar);
    ar.XferIntAsShort(m_raison);
    ar.XferIntAsShort(m_nameResetLevel);
    for (int32_t& counter : m_valueReset)
        ar.XferIntAsShort(counter);
    ar.XferIntAsShort(m_positionResetLevel);
    if (loading) {
        if (version < 35 && m_positionResetLevel > 90)
            m_positionResetLevel = 0;
        if (version < 33)
            m_positionResetLevel = -99999;
    }

    // 27-30. The second authorisation word is stored twice; the second copy
    // counts. Authorisations that older files kept in the first word are
    // moved before that copy is read, so they are added to it again:
    // otherwise they would be lost.
    ar.XferDWord(m_modes2);
    ar.XferDWord(m_autorisations2);
    uint32_t movedAutorisations = 0;
    if (loading && (m_genre == kIndemnite || m_genre == kDeduction)) {
        uint32_t fromOcc = 0, fromNeg = 0;
        if (version == 29) {
            fromOcc = 0x40000000;
            fromNeg = 0x80000000;
        } else if (version < 29) {
            fromOcc = 0x1;
            fromNeg = 0x2;
        }
        if (fromOcc) {
            auto move = [&](uint32_t& from, uint32_t& to) {
                if (from & fromOcc)
                    to |= kMode2Occasionnel;
                if (from & fromNeg)
                    to |= kMode2Negatif;
                from &= ~(fromOcc | fromNeg);
            };
            move(m_modes, m_modes2);
            const uint32_t before = m_autorisations2;
            move(m_autorisations, m_autorisations2);
            movedAutorisations = m_autorisations2 & ~before;
        }
    }
    ar.XferDWord(m_autorisations2);
    m_autorisations2 |= movedAutorisations;

    // 31-32.
    if (loading) {
        if (version < 31) {
            m_modes &= ~(0x100000u | 0x200000u);
            m_autorisations2 |= m_autorisations & (0x100000u | 0x200000u);
            m_autorisations &= ~(0x100000u | 0x200000u);
        }
        if (m_specialId == 13)
            m_modes = (m_modes & ~kModeEntreprise) | kModeEmployes | kModeGroupes;
    }

    // 33-34.
    m_calculListe.Serialize(ar);
    ar.XferDWord(m_patchTime);
    ar.EndChunk();
    if (loading && m_table)
        m_table->MapItem(this);
}
