#pragma once
// What the CUMUL filters select of an item table: for each filter with its
// options, the items taken with the field summed of each and whether its
// value counts negated. Matching a filter reads every item's bases,
// certificate point and reason as text; while a scope keeps the answers
// (a print job, during which no item changes), each filter is matched once
// and then answered again for every call, owner and period.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "duzazore/core/RubriqueDefs.h"

class CRubrique;

class CCumulSelections {
public:
    struct Taken {
        const CRubrique* item = nullptr;
        rub::FieldId fieldId = 0;
        bool negate = false;
    };
    using Selection = std::vector<Taken>;

    static CCumulSelections& Instance();

    // Nested: the answers are kept until the outermost release.
    void Keep() { ++m_kept; }
    void Release();
    bool IsKept() const { return m_kept > 0; }
    // The selection kept under the key, null when none.
    const Selection* Find(const std::string& key) const;
    const Selection& Remember(const std::string& key, Selection selection);

private:
    CCumulSelections() = default;

    int m_kept = 0;
    std::unordered_map<std::string, Selection> m_selections;
};

// Keeps the selections for its life.
class CumulSelectionScope {
public:
    CumulSelectionScope() { CCumulSelections::Instance().Keep(); }
    ~CumulSelectionScope() { CCumulSelections::Instance().Release(); }
    CumulSelectionScope(const CumulSelectionScope&) = delete;
    CumulSelectionScope& operator=(const CumulSelectionScope&) = delete;
};
