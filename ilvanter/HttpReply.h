#pragma once
// The reply to one request as its bytes arrive from the connection: the
// head up to its empty line, then the body, handed out up to its announced
// length (or as it comes, without one).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "ilvanter/HttpReplyHead.h"

namespace ilvanter {

class HttpReply {
public:
    // Adds bytes received: to the head until it is whole, then to the body.
    void Receive(const char* data, size_t size);

    // The head, once whole and readable.
    const std::optional<HttpReplyHead>& Head() const { return m_head; }
    // The head is longer than a head may be, or is no HTTP reply.
    bool Failed() const { return m_failed; }
    // The announced body length; -1 when none was announced.
    int64_t Length() const { return m_head ? m_head->length : -1; }

    // Of count bytes asked for, those the body can still give: all without
    // an announced length, else what remains of it.
    size_t Wanted(size_t count) const;
    // Moves up to count received body bytes into buffer; how many it moved.
    size_t Take(char* buffer, size_t count);
    // Body bytes received and not taken yet.
    size_t Pending() const { return m_head ? m_received.size() : 0; }

private:
    std::string m_received;  // the head so far, then the body bytes not taken
    std::optional<HttpReplyHead> m_head;
    bool m_failed = false;
    int64_t m_taken = 0;
};

}  // namespace ilvanter
