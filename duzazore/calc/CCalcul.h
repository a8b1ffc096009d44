#pragma once
// A compiled calculation of a salary-item field (or of any other owner of a
// calculation): its token string, stored as chunk "CALC".
#include <cstdint>
#include <string>

#include "duzazore/calc/CalcToken.h"

class CChunkArchive;

class CCalcul {
public:
    CCalcul() = default;

    // TRUE when the token string is empty (the owner has no calculation).
    bool IsEmpty() const { return m_text.empty(); }
    // TRUE when both token strings are equal byte for byte.
    bool IsSameText(const CCalcul& other) const { return m_text == other.m_text; }
    // Copies the other's token string (the program-wide generation is not raised).
    void CopyFrom(const CCalcul& other);
    // Stores a token string and raises the program-wide generation, so that
    // everything derived from calculations is known to be stale.
    void SetText(const std::string& text);
    std::string GetText() const { return m_text; }

    // TRUE when the token string holds the keyword, given by its code or by
    // the number of its written form (50000 + code).
    bool UsesKeyword(int keyword) const
    {
        if (keyword >= kCalcKeywordStringBase)
            keyword -= kCalcKeywordStringBase;
        return CalcHasKeyword(m_text, keyword);
    }

    // The generation stored with the calculation.
    int32_t GetGeneration() const { return m_generation; }

    // Chunk "CALC" version 8: the token string, the generation.
    void Serialize(CChunkArchive& ar);

    // Program-wide calculation generation (starts at 1).
    static int32_t GetGlobalGeneration();
    // Raises the program-wide generation.
    static void InvalidateAll();
    // Puts the program-wide generation back to its start value (tests).
    static void ResetGlobalGeneration();

private:
    std::string m_text;
    int32_t m_generation = 0;
};
