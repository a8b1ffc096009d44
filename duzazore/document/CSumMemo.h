#pragma once
// Sums over the employees that a print run asks again and again: every line
// of a list evaluates the list's totals, so each total is worked out once per
// state of the run and answered from here afterwards. It remembers only
// while kept (the values do not change while a run lays out or draws its
// pages); the owner forgets what it holds whenever the state that a key does
// not name changes.
#include <cstdint>
#include <map>
#include <optional>

#include "duzazore/core/RubriqueDefs.h"
#include "gralm32/Fract64.h"

class CRubrique;

class CSumMemo {
public:
    // What a sum reads: the field, its period, selection and period mask, and
    // the print state it is taken in.
    struct Key {
        const CRubrique* item = nullptr;
        rub::FieldId fieldId = 0;
        int period = 0;
        int selection = 0;
        int mask = 0;
        uint64_t selectedPeriods = 0;
        int currentPeriod = 0;
        int page = 0;
        int groupFilter = 0;
        uint32_t quarterMonths = 0;
        auto operator<=>(const Key&) const = default;
    };

    // Nesting: remembered from the first Keep to the last Release; both forget.
    void Keep();
    void Release();
    bool IsKept() const { return m_keeps > 0; }
    void Forget() { m_sums.clear(); }

    std::optional<Fract64> Find(const Key& key) const;
    // Remembers the sum while kept; answers it.
    Fract64 Remember(const Key& key, const Fract64& sum);

private:
    int m_keeps = 0;
    std::map<Key, Fract64> m_sums;
};
