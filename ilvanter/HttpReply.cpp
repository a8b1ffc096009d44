/*
 * Splits the bytes of one reply into head and body: Receive gathers both in m_received, and Take
 * hands out body bytes once the head is parsed.
 */
#include "ilvanter/HttpReply.h"

#include <algorithm>
#include <cstring>

namespace ilvanter {

void HttpReply::Receive(const char* data, size_t size)
{
    if (m_failed)
        return;
    m_received.append(data, size);
    if (m_head)
        return;
    const size_t headSize = ReplyHeadSize(m_received);
    if (headSize == 0) {
        m_failed = m_received.size() > kMaxReplyHead;
        return;
    }
    // A complete head above the limit fails too.
    m_head = headSize <= kMaxReplyHead ? ParseReplyHead(m_received.substr(0, headSize)) : std::nullopt;
    m_failed = !m_head;
    // Body bytes that arrived together with the head stay for Take.
    m_received.erase(0, headSize);
}

size_t HttpReply::Wanted(size_t count) const
{
    if (!m_head)
        return 0;
    if (m_head->length < 0)
        return count;
    // Never negative, because Take adds no more than this to m_taken.
    return static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), m_head->length - m_taken));
}

size_t HttpReply::Take(char* buffer, size_t count)
{
    const size_t take = std::min(Wanted(count), Pending());
    if (take == 0)
        return 0;
    std::memcpy(buffer, m_received.data(), take);
    m_received.erase(0, take);
    m_taken += static_cast<int64_t>(take);
    return take;
}

}  // namespace ilvanter
