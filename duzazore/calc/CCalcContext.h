#pragma once
// The state of the evaluation in progress that a nested evaluation saves and
// restores: the owner and period evaluated, the mode, the field under
// computation and the 100 temporaries of the language.
#include <array>
#include <cstdint>
#include <string>

#include "duzazore/calc/CalcValue.h"
#include "duzazore/core/RubriqueDefs.h"
#include "gralm32/Fract64.h"

class CCalcDocument;
class CValueSet;
struct CValueFormat;
struct CDateAspect;

// Modes of an evaluation.
enum CalcMode : int {
    kCalcEvaluate = 0,  // compute
    kCalcCheck = 1,     // read everything, carry out no division and no effect
    kCalcSkip = 2,      // inside a function call after its first error
};

// One temporary variable. Slots 0 to 9 are addressed by number and have no
// name; slots 10 to 99 are found by name.
struct CalcTempVar {
    std::string name;
    int type = kCalcTypeList;
    Fract64 number = CalcEmptyNumber();
    std::string text;

    void Clear() { *this = CalcTempVar{}; }
};

// How a reference inside PRECEDENT and TOTPRECEDENT reads an earlier value.
enum CalcCarryBack : int {
    kCarryBackNone = 0,
    kCarryBackPrevious = 1,  // the first earlier salary period, even when empty
    kCarryBackNonEmpty = 2,  // the first earlier salary period with a value
};

inline constexpr int kCalcTempCount = 100;
inline constexpr int kCalcNumberedTemps = 10;
// The last period that an evaluation may read when the caller gives none.
inline constexpr int kCalcDefaultLastPeriod = 54;

struct CCalcContext {
    CCalcDocument* document = nullptr;  // null outside an evaluation
    CValueSet* valueSet = nullptr;
    const CValueFormat* format = nullptr;
    const CDateAspect* dateAspect = nullptr;  // of the printed object; may be null
    int lastPeriod = kCalcDefaultLastPeriod;
    int mode = kCalcEvaluate;
    bool noRounding = false;  // set by ARRONDI
    int employee = -1;
    int period = -1;  // -1: the global values
    rub::FieldId fieldUnderComputation = 0;
    rub::FieldId circularField = 0;  // the field whose use was refused (41003)
    int carryBack = kCarryBackNone;  // a CalcCarryBack
    // Where the first failing keyword call of the evaluation found its error.
    const char* firstErrorAt = nullptr;
    // Expressions open around the one being read (parentheses, arguments).
    int nesting = 0;

    const CalcTempVar& Temp(int slot) const { return m_temps[size_t(slot)]; }
    // The temporary to write: it is marked, so that the next reset empties it
    // (every write goes through here).
    CalcTempVar& WriteTemp(int slot)
    {
        m_written[size_t(slot) / 64] |= uint64_t(1) << (slot % 64);
        return m_temps[size_t(slot)];
    }
    // Empties the unnamed temporaries written since the last reset; named
    // ones live on.
    void ResetUnnamedTemps();
    // Empties all temporaries, names included.
    void ClearTemps();

private:
    std::array<CalcTempVar, kCalcTempCount> m_temps;
    std::array<uint64_t, (kCalcTempCount + 63) / 64> m_written{};
};
