#pragma once
// A compiled calculation of a salary-item field (or of any other owner of a
// calculation): its token string, stored as chunk "CALC", and the list of the
// fields it depends on.
//
// The dependency list is built lazily and stamped with the program-wide
// generation: raising the generation makes every list stale at once. Field
// ids in a list may carry kCalcDependencyCumul, which marks a field reached
// through the selection of a CUMUL argument (and everything reached from it).
#include <cstdint>
#include <string>
#include <vector>

#include "duzazore/calc/CalcToken.h"

#include "duzazore/core/RubriqueDefs.h"
#include "gralm32/Fract64.h"

class CChunkArchive;
class CRubriqueTable;
class CValueSeries;
class CValueSet;
struct CValueFormat;

class CCalcul {
public:
    CCalcul() = default;

    // TRUE when the token string is empty (the owner has no calculation).
    bool IsEmpty() const { return m_text.empty(); }
    // TRUE when both token strings are equal byte for byte.
    bool IsSameText(const CCalcul& other) const { return m_text == other.m_text; }
    // Copies the other's token string (the program-wide generation is not
    // raised) and rebuilds the list with the table.
    void CopyFrom(const CCalcul& other, CRubriqueTable* table = nullptr);
    // Stores a token string, raises the program-wide generation, so that
    // everything derived from calculations is known to be stale, and rebuilds
    // the list with the table.
    void SetText(const std::string& text, CRubriqueTable* table = nullptr);
    const std::string& GetText() const { return m_text; }
    // Replaces every occurrence of one byte string by another in the token
    // string (the list is left as it is).
    void ReplaceText(const std::string& from, const std::string& to);
    // TRUE when a reference token holds exactly these 9 bytes (identifier
    // and sub-field digit).
    bool ReferencesField(const std::string& ref) const;

    // TRUE when the token string holds the keyword, given by its code or by
    // the number of its written form (50000 + code).
    bool UsesKeyword(int keyword) const
    {
        if (keyword >= kCalcKeywordStringBase)
            keyword -= kCalcKeywordStringBase;
        return CalcHasKeyword(m_text, keyword);
    }

    // The generation stored with the calculation (when its list was built).
    int32_t GetGeneration() const { return m_generation; }

    // ---- dependencies
    // Rebuilds the list: with a table at once, without one it is marked to be
    // built on first use (nothing to build for an empty calculation).
    void RebuildDependencies(CRubriqueTable* table, int32_t fieldId = 0);
    // The fields the calculation reads, terminated by -1; null when it reads
    // none or while the list is being built (a calculation reached again
    // through its own inputs adds nothing). A list not built yet or stale is
    // built first.
    const int32_t* GetDependencies(CRubriqueTable* table, int32_t fieldId = 0);
    // TRUE when every field of the list is up to date for the period in the
    // value set, or when there is no list. Like every reader of the list, a
    // list not built yet or stale is built first. During a model update's
    // computation only the fields it reaches are asked.
    bool AreInputsUpToDate(int period, const CValueSet& set);
    // TRUE when the field id is 0 or some entry d of the list has
    // (d AND mask) == fieldId.
    bool DependsOn(int32_t fieldId, CRubriqueTable* table, uint32_t mask);

    // ---- evaluation. An empty calculation gives 0 without evaluating (the
    // empty number and an empty text).
    // Evaluates for the value set and the period (last period 54): the
    // result code, or -1 without evaluating when force is off and an input
    // is not up to date. A failure gives the empty number; a text result is
    // also read as a number.
    int Evaluate(Fract64& number, std::string& text, int period, CValueSet* set, const CValueFormat* format,
                 int sexContext, rub::FieldId fieldUnderComputation, bool force);
    // Computes one stored value of a field into its series for the period:
    // a failure stores the empty number; with round, a non-text result is
    // rounded to 0.05 unless the calculation rounded for itself; with negate
    // the value changes sign; a text or list result also stores its text.
    // -3 without evaluating when force is off and an input is not up to
    // date, except for a calculation starting with the comment "//+ ": it is
    // evaluated and stored (nothing is stored when it fails) and still gives
    // -3.
    int EvaluateIntoSeries(int period, CValueSet* set, CValueSeries* series, const CValueFormat* format,
                           int sexContext, bool round, bool negate, rub::FieldId fieldUnderComputation,
                           bool force);

    // Chunk "CALC" version 8: the token string, the generation. Token
    // strings of older chunks are brought up to date.
    void Serialize(CChunkArchive& ar);

    // ---- token strings of older versions
    // SISOUMIS and SINONSOUMIS with a numbered or worded filter get the
    // compiled filter.
    static void UpgradeSubmitFilters(std::string& tokens);
    // Period numbers of four period keywords and of two built-in items now
    // count from 1.
    static void UpgradePeriodArguments(std::string& tokens);
    // References to retired built-in fields name their successors.
    static void UpgradeRenamedRubriques(std::string& tokens);
    // The references of a calculation written when deductions had the other
    // sign (ToggleDeductionSignRefs).
    void ToggleDeductionSign();
    // The item table of the document being read, through which upgrades find
    // items (null when none).
    static void SetUpgradeTable(CRubriqueTable* table);
    static CRubriqueTable* GetUpgradeTable();

    // Program-wide calculation generation (starts at 1).
    static int32_t GetGlobalGeneration();
    // Raises the program-wide generation; after its largest value it starts
    // again at 1 (lists are stale when their generation differs).
    static void InvalidateAll();
    // Puts the program-wide generation back to its start value (tests).
    static void ResetGlobalGeneration(int32_t start = 1);

    // Markers of the list's state.
    enum ListState : int32_t { kNoList = 0, kNotBuilt = -1, kBuilding = -3, kBuilt = 1 };
    ListState GetListState() const { return m_state; }

private:
    void BuildDependencies(CRubriqueTable* table);
    // TRUE when the list was never built or a calculation changed since.
    bool IsListStale() const;
    // Rebuilds a stale list when a table is at hand.
    void UpdateDependencies(CRubriqueTable* table, int32_t fieldId = 0);
    // The fields of the list that the table's model update reaches,
    // terminated by -1: the others keep their values through its
    // computation, so it need not ask them.
    const std::vector<int32_t>& ReachedInputs(const CRubriqueTable& table);

    std::string m_text;
    int32_t m_generation = 0;
    ListState m_state = kNoList;
    std::vector<int32_t> m_list;  // terminated by -1 when built
    // ReachedInputs of the list, for the reach of this stamp (0: none).
    std::vector<int32_t> m_reachedList;
    uint32_t m_reachedStamp = 0;
};

// Flag of a dependency reached through the selection of a CUMUL argument.
inline constexpr int32_t kCalcDependencyCumul = 0x8000000;
// A generation read from a file is kept within 0 to this value before the
// program-wide counter takes it.
inline constexpr int32_t kCalcMaxStoredGeneration = 0x40000000;
// At most this many field ids are kept in a list (the terminator follows).
inline constexpr int kCalcMaxDependencies = 1999;

// A reference to the value of an allowance shown negative (through the
// upgrade table) is wrapped as (0-reference), or unwrapped when it already is.
void ToggleDeductionSignRefs(std::string& tokens);

// Evaluates a token string for the value set and the period (last period =
// period, no field under computation) and gives its result as text: a number
// with 2 decimals, a text as it is (between double quotes with quote), also
// read as a number. A failure gives the empty number.
int EvaluateCalcToText(const std::string& tokens, CValueSet* set, Fract64& number, std::string& text,
                       int period, const CValueFormat* format, int sexContext, bool quote);
// Evaluates a token string (sex 0, last period 54): type is 1 before; a
// failure gives the empty number; a text result is also read as a number.
int EvaluateCalcText(const std::string& tokens, Fract64& number, std::string& text, int& type, int period,
                     CValueSet* set, const CValueFormat* format);

// Adds a field id to a list of kCalcMaxDependencies + 1 slots (free slots
// -1): nothing for an id below 1 or one already there; an unflagged id
// replaces its flagged twin; ids beyond the last usable slot are dropped.
void AddCalcDependency(int32_t fieldId, std::vector<int32_t>& list);
// Adds the fields that a token string reads directly to the list.
void ScanCalcDependencies(const std::string& tokens, std::vector<int32_t>& list, CRubriqueTable* table);
// Adds every field that a token string names or selects, whatever the period
// it reads (PRECEDENT, TOTPRECEDENT...), the target of SETDATA included.
void ScanCalcReferences(const std::string& tokens, std::vector<int32_t>& list, CRubriqueTable* table);
// Appends what ScanCalcReferences finds to reads; false when the list ran
// full, so that some reads may be missing.
bool ScanCalcReads(const std::string& tokens, CRubriqueTable* table, std::vector<int32_t>& reads);
