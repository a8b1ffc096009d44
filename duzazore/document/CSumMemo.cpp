#include "duzazore/document/CSumMemo.h"

void CSumMemo::Keep()
{
    if (m_keeps++ == 0)
        Forget();
}

void CSumMemo::Release()
{
    if (m_keeps > 0 && --m_keeps == 0)
        Forget();
}

std::optional<Fract64> CSumMemo::Find(const Key& key) const
{
    if (!IsKept())
        return std::nullopt;
    const auto found = m_sums.find(key);
    if (found == m_sums.end())
        return std::nullopt;
    return found->second;
}

Fract64 CSumMemo::Remember(const Key& key, const Fract64& sum)
{
    if (IsKept())
        m_sums.insert_or_assign(key, sum);
    return sum;
}
