#pragma once
// A salary item: one user-definable line of the payroll (a datum, an
// allowance, a deduction or a base). Holds the whole definition: number and
// permanent identifier, kind, mode words and their authorisation masks, five
// sub-field records, four condition records, three further calculations and
// the bookkeeping of updates from the model. The values themselves live in
// the value sets, which address them by field id (see RubriqueDefs.h).
// Stored as chunk "FIDL".
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/core/CLangStr.h"
#include "duzazore/core/CRubField.h"
#include "duzazore/core/RubriqueDefs.h"

class CChunkArchive;
class CRubriqueTable;
class CValueSet;
class Fract64;
struct CDateAspect;
struct CValueFormat;
struct DateDisplayRange;

class CRubrique {
public:
    // A new item: kind 0, modes 0x100, a new identifier, modified now;
    // appended to the table when one is given.
    CRubrique(CRubriqueTable* table, uint16_t number);
    // A copy of another item (CopyFrom mode 1), appended to the table when one
    // is given. With the source's own table this makes two items with the same
    // number and identifier: callers give another table or change them at once.
    CRubrique(CRubriqueTable* table, const CRubrique& source);
    // Leaves its table first.
    ~CRubrique();
    CRubrique(const CRubrique&) = delete;
    CRubrique& operator=(const CRubrique&) = delete;

    // Copying a definition into an existing item: mode 0 the definition only,
    // mode 1 everything, mode 2 an update from the model (keeps number,
    // identifier and the user's own names).
    void CopyFrom(const CRubrique& src, int mode);

    // Chunk "FIDL" version 35, with the upgrades of every older version.
    void Serialize(CChunkArchive& ar);

    // ---- identity and simple members
    void TouchModified();
    uint16_t GetNumero() const { return m_numero; }
    // Number and identifier are the keys of the table's maps, which follow.
    void SetNumero(uint16_t n);
    // The identifier, followed by the digit of the sub-field code when a field
    // id with a sub-field is given.
    std::string GetIdent(rub::FieldId fieldId = 0) const;
    // The identifier alone, without a copy (a file names the item of every
    // value object by it).
    const std::string& Ident() const { return m_ident; }
    void SetIdent(const std::string& ident);
    bool IsFromModel() const { return m_fromModel != 0; }
    void SetFromModel(bool on) { m_fromModel = on ? 1 : 0; }
    int16_t GetGenre() const { return m_genre; }
    void SetGenre(int16_t genre) { m_genre = genre; }
    uint32_t GetModes() const { return m_modes; }
    void SetModes(uint32_t modes) { m_modes = modes; }
    void ChangeModes(uint32_t mask, uint32_t bits) { m_modes = (m_modes & ~mask) | bits; }
    uint32_t GetModes2() const { return m_modes2; }
    void SetModes2(uint32_t modes) { m_modes2 = modes; }
    void ChangeModes2(uint32_t mask, uint32_t bits) { m_modes2 = (m_modes2 & ~mask) | bits; }
    uint32_t GetAutorisations() const { return m_autorisations; }
    void SetAutorisations(uint32_t a) { m_autorisations = a; }
    uint32_t GetAutorisations2() const { return m_autorisations2; }
    void SetAutorisations2(uint32_t a) { m_autorisations2 = a; }
    int32_t GetRaison() const { return m_raison; }
    void SetRaison(int32_t r) { m_raison = r; }
    // 0x40000000 | the special-field number (0x40000000 alone: none).
    rub::FieldId GetSpecialId() const { return rub::FieldId(rub::kSpecialField | uint32_t(m_specialId)); }
    void SetSpecialId(int32_t id) { m_specialId = int32_t(uint32_t(id) & ~rub::kSpecialField); }
    // The special-field number alone (0: none).
    int GetSpecialNumber() const { return int(uint32_t(m_specialId) & ~rub::kSpecialField); }
    // 200 for a street/postcode/town item, else the stored length (0 = default).
    int32_t GetEditLength() const;
    void SetEditLength(int32_t len) { m_editLength = len; }
    int32_t GetDebugFlags() const { return m_debugFlags; }
    void SetDebugFlags(bool on, int32_t bits);
    int32_t GetNameResetLevel() const { return m_nameResetLevel; }
    void SetNameResetLevel(int32_t level) { m_nameResetLevel = level; }
    int32_t GetPositionResetLevel() const { return m_positionResetLevel; }
    void SetPositionResetLevel(int32_t level) { m_positionResetLevel = level; }
    // Value-reset counters, by record slot 0 to 4 (other slots: 0, ignored).
    int32_t GetValueReset(int slot) const { return slot >= 0 && slot < 5 ? m_valueReset[size_t(slot)] : 0; }
    void SetValueReset(int slot, int32_t counter);
    uint32_t GetModifiedTime() const { return m_modifiedTime; }
    void SetModifiedTime(uint32_t t) { m_modifiedTime = t; }
    uint32_t GetPatchTime() const { return m_patchTime; }
    void SetPatchTime(uint32_t t) { m_patchTime = t; }
    int32_t GetImportSelected() const { return m_importSelected; }
    void SetImportSelected(int32_t s) { m_importSelected = s; }
    const std::string& GetImportState() const { return m_importState; }
    void SetImportState(const std::string& s) { m_importState = s; }
    const CLangStr& GetAutresTextes() const { return m_autresTextes; }
    void SetAutresTextes(const CLangStr& texts);
    // The stored certificate box (the rules of what it means are applied by
    // GetCertificatPoint).
    int32_t GetStoredCertificatPoint() const { return m_certificatPoint; }

    // ---- table membership
    CRubriqueTable* GetTable() const { return m_table; }
    CRubrique* GetNext() const { return m_next; }

    // ---- value objects bound to this item
    int32_t GetValueRefCount() const { return m_valueRefCount; }
    void AddValueRef() { ++m_valueRefCount; }
    // Asks the memory for what making a value object of the item reads and
    // writes (the count above, the kind, the modes), ahead of a reading that
    // makes them by the ten thousand over items long out of the cache.
    void PrefetchForValues() const
    {
        __builtin_prefetch(&m_valueRefCount, 1);
        __builtin_prefetch(&m_modes, 1);
    }
    void ReleaseValueRef() { --m_valueRefCount; }

    // ---- records
    // The record of sub-field k: 1 to 5 the sub-fields, 6 to 9 the condition
    // fields; null for any other code. Inline: every value object made binds
    // its nine series through it.
    CRubField* GetField(int k)
    {
        return const_cast<CRubField*>(static_cast<const CRubrique*>(this)->GetField(k));
    }
    const CRubField* GetField(int k) const
    {
        const int slot = rub::SlotOf(k);
        if (slot >= 0)
            return &m_fields[size_t(slot)];
        switch (k) {
        case rub::kImprime:
            return &m_conditions[0];
        case rub::kCache:
            return &m_conditions[1];
        case rub::kNom:
            return &m_conditions[2];
        case rub::kObligatoire:
            return &m_conditions[3];
        default:
            return nullptr;
        }
    }
    // TRUE when sub-field k (1 to 5) is used (its bit of the modes word).
    bool IsUsed(int k) const { return (m_modes & rub::UsedBitOf(k)) != 0; }
    bool IsSeparator() const { return (m_modes & rub::kModeSeparateur) != 0; }

    // ---- names (display names, renaming, recognition in texts)
    // Display name of a field id; the flags 0x10000000 (keep '&' marks) and
    // 0x20000000 (kind or sub-field prefix) of the field id apply. lang -1 is
    // the current language. With the flag 0x8000000 and a value set, an item
    // whose name is given by a calculation shows the name computed for the
    // period when there is one.
    std::string GetName(rub::FieldId fieldId, int lang = -1, const CValueSet* values = nullptr,
                        int period = 0) const;
    // The name that labels sub-field k (1 to 5) in a list of fields (the
    // salary change report, the item listing): its display name; where the
    // item's kind gives that sub-field none, its own name, else the item's.
    // withPrefix writes the sub-field's prefix as a calculation names it.
    std::string GetFieldLabel(int k, int lang = -1, bool withPrefix = false) const;
    // Sets a field's name; a new main name is carried into the names of the
    // dependent sub-fields.
    void SetName(rub::FieldId fieldId, const std::string& text, int lang = -1);
    // Names of sub-field k (1 to 5); other codes do nothing and give FALSE.
    bool GetFieldNames(int k, CLangStr& out) const;
    void SetFieldNames(int k, const CLangStr& names);
    CLangStr GetFieldModelNames(int k) const;
    // The take-over source of sub-field k (1 to 5) from an older document;
    // other codes do nothing and give (0, 0).
    void SetGralmSource(int k, int set, int row);
    void GetGralmSource(int k, int& set, int& row) const;
    // A droppable item is left alone by the take-over from an older document
    // when it comes from the model, or in from-model mode when it does not.
    bool IsLeftAloneByTakeOver(bool fromModelMode) const
    {
        return (m_autorisations & rub::kAutDroppable) != 0 && IsFromModel() != fromModelMode;
    }
    // Copies the model names back over the names of sub-field k (0: all five).
    void RestoreModelNames(int k);
    void EmptyFieldNames(int lang);
    // Merges the model item's names into the five sub-fields and makes them
    // their model names.
    void UpdateModelNamesFrom(const CRubrique& model);
    // language | (k << 16) of the first sub-field named like the text, or -1;
    // selector = kind filter (bits 0-3) | sub-field code (bits 16-19).
    int32_t FindFieldName(int32_t selector, const std::string& text) const;
    // Length of the longest prefixed name of this item that the text begins
    // with (0 when none); fieldId receives its field.
    int MatchPrefix(const char* text, rub::FieldId& fieldId) const;

    // ---- field properties
    // Number text of sub-field k; empty for a separator, "GetFieldNum error"
    // for a code outside 1 to 5.
    std::string GetFieldNum(int k) const;
    void SetFieldNum(int k, const std::string& text);
    // Unit of the Quantité (3) or E.Quantité (4); -1 for other codes.
    int16_t GetUniteQuantite(int k) const;
    void SetUniteQuantite(int k, int16_t unit);
    // Value type code of a field: 0 text, 1 days, 2 number, 5 date, 6 hours,
    // 7 list or special field, 8 yes/no, 11 percent.
    int GetValueType(rub::FieldId fieldId) const;

    // The calculation of a field id: codes 1 to 9 always (TRUE), 10 to 12
    // (TRUE only when not empty); other codes FALSE and null.
    bool GetCalcul(rub::FieldId fieldId, CCalcul*& out);
    bool GetCalcul(rub::FieldId fieldId, const CCalcul*& out) const;
    CCalcul& GetCalculImprime() { return m_conditions[0].calcul; }
    CCalcul& GetCalculCache() { return m_conditions[1].calcul; }
    CCalcul& GetCalculNom() { return m_conditions[2].calcul; }
    CCalcul& GetCalculObligatoire() { return m_conditions[3].calcul; }
    // TRUE when the field's calculation (codes 1 to 12) is not empty.
    bool HasCalcul(rub::FieldId fieldId) const;
    // TRUE when the calculation of one of the nine records depends on the
    // field id under the mask (entries reached through a cumulation count).
    bool CalculsUseField(rub::FieldId fieldId, CRubriqueTable* table, uint32_t mask);

    // ---- posting data (Valeur and E.Valeur only). A "Négatif" item swaps
    // debit and credit. An account given by a calculation (first byte 0x01)
    // reads as the stored bytes when raw, else as "< Selon calcul ... >";
    // with a value set it is the calculation's result for the period, or
    // "Erreur d'évaluation".
    std::string GetCompteDebit(rub::FieldId fieldId, bool raw = false) const;
    std::string GetCompteCredit(rub::FieldId fieldId, bool raw = false) const;
    std::string GetCompteAnalytique(rub::FieldId fieldId, bool raw = false) const;
    std::string GetCodeTva(rub::FieldId fieldId, bool raw = false) const;
    std::string GetCompteDebit(rub::FieldId fieldId, CValueSet* values, int period) const;
    std::string GetCompteCredit(rub::FieldId fieldId, CValueSet* values, int period) const;
    std::string GetCompteAnalytique(rub::FieldId fieldId, CValueSet* values, int period) const;
    std::string GetCodeTva(rub::FieldId fieldId, CValueSet* values, int period) const;
    void SetCompteDebit(rub::FieldId fieldId, const std::string& text);
    void SetCompteCredit(rub::FieldId fieldId, const std::string& text);
    void SetCompteAnalytique(rub::FieldId fieldId, const std::string& text);
    void SetCodeTva(rub::FieldId fieldId, const std::string& text);
    // Posting text in the current language; when empty and nameIfEmpty, the
    // field's name without '&' and '_'.
    std::string GetLibelle(rub::FieldId fieldId, bool nameIfEmpty) const;
    void SetLibelle(rub::FieldId fieldId, const std::string& text);
    // 0, 1 or 2; a stored value outside that range is reset to 0.
    int16_t GetModeCompta(rub::FieldId fieldId);
    void SetModeCompta(rub::FieldId fieldId, int16_t mode);

    // ---- "Déterminant pour" (identifiers enclosed by '|')
    // TRUE when the list holds all (or any) of the '|'-separated identifiers;
    // an empty argument gives def. An occasional item counts "1YKC6ESF".
    bool IsDeterminantFor(const std::string& idents, bool all, bool def) const;
    // The whole list (index < 0) or its element index (element 0 is the
    // empty piece before the leading '|').
    std::string GetDeterminantFor(int index) const;
    void SetDeterminantFor(const std::string& text, int index);
    void SetDeterminantForId(const std::string& ident, bool add);

    // ---- data-entry tabs
    // mode 2: the text becomes the model list; 1 adds, 0 removes the tab
    // identifiers of the text (byUser: recorded in the added or removed list).
    void SetTabMembership(const std::string& tabs, int mode, bool byUser);
    bool IsInTab(const std::string& tab) const;
    // 0 model, 1 removed, 2 added, -1 the effective list.
    std::string GetTabList(int which) const;

    // ---- salary certificate
    void SetCertificatPoint(int32_t point) { m_certificatPoint = point < 0 ? 0 : point; }
    int32_t GetCertificatPoint() const;
    // Text of certificate box p ("  1.", "13.1.1"...); empty for a point without one.
    static std::string GetCertificatText(int32_t point);

    // ---- display of a value
    // The display text of a number value of field fieldId; 0 when there is
    // nothing to show. A date (a data item's or a Déterminant's) goes by the
    // aspect within the document's range when an aspect is given, else by
    // the default date format; other values by the format record, else by
    // the program's built-in number forms.
    int FormatValue(rub::FieldId fieldId, std::string& out, const Fract64& value, int period,
                    const CDateAspect* aspect, const CValueFormat* format, const DateDisplayRange* range,
                    int language = -1) const;

    // ---- recency of use in field choosers
    // Notes a use of sub-field k (-1: all five) now.
    void NoteFieldUse(int k);
    int32_t GetUseScore(int k) const;

    // ---- comparison and update from the model
    // 0 when the definitions agree (full: also certificate box, "Déterminant
    // pour" list, salary reason and both mode words exactly; otherwise the
    // mode bits the other tolerates may differ). Else +1 when this one is the
    // newer (full: by modification time; otherwise when this item already
    // took the other's version), -1 when it is not.
    int CompareDefinition(const CRubrique& other, bool full) const;
    // TRUE when a calculation of the nine records or the three further
    // calculations differs.
    bool CalculsDiffer(const CRubrique& other) const;
    // TRUE when every '|'-enclosed identifier of the list is in the model
    // tab list, each occurrence counted once.
    bool TabsContain(const std::string& tabs) const;
    // The description of mode words (or of authorisation masks).
    static std::string ModesText(int genre, uint32_t modes, uint32_t modes2);
    // A readable dump of the definition for comparing versions; tabNames
    // gives the text naming a tab list (null: the identifiers).
    using TabNamer = std::function<std::string(const std::string& tabs)>;
    std::string DumpText(const TabNamer& tabNames = {}) const;
    // Takes the model's definition, keeping the tolerated mode bits, the
    // protected calculations and conditions, the user's names, accounts and
    // number texts, the certificate box and the salary reason.
    void UpdateFromModel(const CRubrique& model);
    void UpdatePatchTime(const CRubrique& model);
    // Takes the model's value-reset counters that are ahead, marked so that
    // the next computation resets those values; TRUE when one changed.
    bool MergeValueResets(const CRubrique& model);
    // Marks the counters of the used sub-fields.
    void MarkValueResets();
    // Whether a model update marked sub-field k (1 to 5) for the next
    // computation.
    bool IsMarkedForReset(int k) const { return (GetValueReset(rub::SlotOf(k)) & 1) != 0; }
    // Whether the stored values of sub-field k (1 to 5) are computed again
    // after a model update (CRubriqueTable::GetUpdateReach); a data item's
    // second values (Quantité, E.Quantité) go with its first ones.
    bool IsReachedByUpdate(int k) const
    {
        if (m_genre == rub::kDonnee && (k == rub::kQuantite || k == rub::kEQuantite)) {
            if ((m_modes & rub::kModeFemmeHomme) == 0)
                return false;
            k = k == rub::kQuantite ? rub::kValeur : rub::kEValeur;
        }
        return k >= rub::kValeur && k <= rub::kEValeur && (m_updateReach & (1u << k)) != 0;
    }
    // Whether sub-field k is a stored value (1 to 5) that a model update's
    // computation leaves as it is: it is up to date for that computation.
    bool IsKeptByUpdate(int k) const
    {
        return k >= rub::kValeur && k <= rub::kEValeur && !IsReachedByUpdate(k);
    }
    // The editor's three-state switches (state <= 0 off, 1 on, 2 leave as
    // it is) of the name and position levels and of a value-reset counter
    // (sub-field 1 to 5).
    void SwitchNameResetLevel(int state);
    void SwitchPositionResetLevel(int state);
    void SwitchValueReset(int k, int state);
    // The active name level (0 when off); the position level also as the
    // mark -99999 of an item older than levels.
    int32_t GetActiveNameResetLevel() const { return m_nameResetLevel > 0 ? m_nameResetLevel : 0; }
    int32_t GetActivePositionResetLevel() const;
    bool IsValueResetSet(int k) const;

    // Folded comparison of a text with a name: upper case without accents,
    // blanks and mnemonic '&' marks skipped. Prefix mode answers how many
    // characters of the text the name covers, or -1; full mode answers 0 when
    // equal, else the difference of the first differing characters.
    static int CompareFolded(const char* text, const char* name, bool prefixMode);

    // The kind prefix ("@Donnée:"...) of a kind, in the current language.
    static std::string KindPrefix(int genre);

private:
    friend class CRubriqueTable;
    enum AccountKind { kAccountDebit, kAccountCredit, kAccountAnalytic, kAccountTva };
    // An account text; one given by a calculation is read as stored (raw),
    // as the notice that it is computed, or computed for the value set.
    std::string ReadAccount(rub::FieldId fieldId, int which, bool raw, CValueSet* values, int period) const;

    CRubField* RecordOfCode(int k);
    const CRubField* RecordOfCode(int k) const;
    // The name of record k read with fallback in the current language.
    std::string FieldText(int k) const;
    // The prefix of sub-field k (1 to 5) in a calculation's text, in the
    // current language.
    std::string SubFieldPrefix(int k) const;
    void FollowMainName(int k, const std::string& oldName, const std::string& text, int lang);

    std::array<CRubField, 5> m_fields;  // Valeur, Quantité, Déterminant, E.Valeur, E.Quantité
    CRubriqueTable* m_table = nullptr;
    CRubrique* m_next = nullptr;
    int32_t m_valueRefCount = 0;
    std::string m_ident;
    uint16_t m_numero = 0;
    int16_t m_fromModel = 0;
    int16_t m_genre = 0;
    uint32_t m_modes = rub::kModeValeurUsed;
    int32_t m_certificatPoint = 0;
    uint32_t m_autorisations = 0;
    int32_t m_specialId = 0;
    int32_t m_raison = 0;
    std::string m_tabsModele;
    std::string m_tabsEnleves;
    std::string m_tabsAjoutes;
    int32_t m_editLength = 0;
    int32_t m_debugFlags = 0;
    int32_t m_nameResetLevel = 0;
    int32_t m_positionResetLevel = 0;
    std::array<int32_t, 5> m_valueReset{};
    // The calculations (bit k for code k) that the last model update
    // reaches; never stored.
    uint16_t m_updateReach = 0;
    uint32_t m_modifiedTime = 0;
    uint32_t m_patchTime = 0;
    int32_t m_importSelected = 0;
    std::string m_importState;
    CLangStr m_autresTextes;
    std::string m_determinantPour;
    // "Imprimé selon calcul", "Caché selon calcul", "Nom modifié par calcul",
    // "Obligatoire selon calcul".
    std::array<CRubField, 4> m_conditions;
    uint32_t m_modes2 = 0;
    uint32_t m_autorisations2 = 0;
    CCalcul m_calculListe;
    CCalcul m_calculReouvertureEmploye;
    CCalcul m_calculReouvertureEmployeur;
};
