#include "duzazore/calc/CCalcul.h"

#include "duzazore/core/CChunkArchive.h"

namespace {

// The one program-wide generation counter of calculations.
struct CalcGeneration {
    int32_t value = 1;
};

CalcGeneration& Generation()
{
    static CalcGeneration g;
    return g;
}

}  // namespace

void CCalcul::CopyFrom(const CCalcul& other)
{
    if (this == &other)
        return;
    m_text = other.m_text;
}

void CCalcul::SetText(const std::string& text)
{
    m_text = text;
    InvalidateAll();
}

int32_t CCalcul::GetGlobalGeneration()
{
    return Generation().value;
}

void CCalcul::InvalidateAll()
{
    ++Generation().value;
}

void CCalcul::ResetGlobalGeneration()
{
    Generation() = CalcGeneration{};
}

void CCalcul::Serialize(CChunkArchive& ar)
{
    ar.BeginChunk("CALC", 8);
    ar.XferString(m_text);
    ar.XferInt(m_generation);
    if (!ar.IsStoring() && m_generation > Generation().value)
        Generation().value = m_generation;
    ar.EndChunk();
}
