/*
 * Keeps the figures of a fund in a linked chain of records, each owning the next. Reads go through
 * GetValue, which settles the fallback between the two columns, so GetInt, GetMaxAge and the
 * bracket search all share it. Copying and serializing walk the chain by recursion, one record per
 * level.
 */
#include "duzazore/document/CAssurance.h"

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/PayrollHelpers.h"

CAssurance::CAssurance()
{
    MakeRandomIdent(m_ident);
    // Women's figures start empty, so that they read the men's figure until
    // one of their own is typed.
    for (std::array<Fract64, 2>& pair : m_values)
        pair[size_t(kWoman)] = Fract64::NaN();
}

CAssurance::~CAssurance() = default;

Fract64 CAssurance::GetValue(Pair pair, int sex) const
{
    const std::array<Fract64, 2>& values = m_values[size_t(pair)];
    // Only an empty value falls back; a 0 typed for women counts as their own figure.
    if (sex == kWoman && !values[1].IsNaN())
        return values[1];
    return OrZero(values[0]);
}

int32_t CAssurance::GetInt(Pair pair, int sex) const
{
    return static_cast<int32_t>(GetValue(pair, sex));
}

int32_t CAssurance::GetMaxAge(int sex) const
{
    const int32_t age = GetInt(kMaxAge, sex);
    return age <= 0 ? kNoMaxAge : age;
}

CAssurance* CAssurance::GetBracket(int n)
{
    if (n < 0 || n >= kMaxBrackets)
        return nullptr;
    CAssurance* record = this;
    for (int i = 0; i < n; ++i) {
        if (!record->m_continuation)
            record->m_continuation = std::make_unique<CAssurance>();
        record = record->m_continuation.get();
    }
    return record;
}

const CAssurance* CAssurance::FindBracketForAge(int32_t age, int sex) const
{
    const CAssurance* found = nullptr;
    int32_t foundStart = 0;
    for (const CAssurance* r = this; r != nullptr; r = r->m_continuation.get()) {
        const int32_t start = r->GetInt(kStartAge, sex);
        // The chain need not be sorted by age. With starts 45, 25 and 35, age 40 passes over 45,
        // takes 25, then replaces it by 35.
        if (start <= age && (found == nullptr || start > foundStart)) {
            found = r;
            foundStart = start;
        }
    }
    return found;
}

void CAssurance::CopyFrom(const CAssurance& other)
{
    m_name = other.m_name;
    // Replaces the random identifier the constructor made, so the copy is still found by the same
    // identifier.
    m_ident = other.m_ident;
    m_oldNumber = other.m_oldNumber;
    m_values = other.m_values;
    m_step = other.m_step;
    m_correction = other.m_correction;
    m_continuation.reset();
    if (other.m_continuation) {
        m_continuation = std::make_unique<CAssurance>();
        m_continuation->CopyFrom(*other.m_continuation);
    }
}

void CAssurance::Serialize(CChunkArchive& ar)
{
    SerializeBracket(ar, 0);
}

void CAssurance::SerializeBracket(CChunkArchive& ar, int bracket)
{
    ar.BeginChunk("CASS", 1);
    ar.XferString(m_name);
    ar.XferString(m_ident);
    ar.XferIntAsShort(m_oldNumber);
    for (std::array<Fract64, 2>& values : m_values) {
        // The women's value comes first in the stream, the reverse of the array order.
        ar.XferFract64(values[1]);
        ar.XferFract64(values[0]);
    }
    ar.XferFract64(m_step);
    ar.XferFract64(m_correction);
    int32_t more = 0;
    ar.XferIntAsByteValue(more, ar.IsStoring() && m_continuation ? 1 : 0);
    if (!ar.IsStoring()) {
        // Drops the chain held before loading, so that a record without a continuation flag ends
        // up with none.
        m_continuation.reset();
        // A chain longer than a fund can have is damage; nesting ends there.
        if (more == 1 && ar.Check(bracket + 1 < kMaxBrackets))
            m_continuation = std::make_unique<CAssurance>();
    }
    // Nested before EndChunk, so each continuation lies inside its predecessor's chunk. When
    // loading, the record just created above is filled here.
    if (m_continuation)
        m_continuation->SerializeBracket(ar, bracket + 1);
    ar.EndChunk();
}
