#pragma once
// The head of an HTTP reply: its status and announced body length, read from
// the status line and the header lines that the server sent.
#include <cstdint>
#include <optional>
#include <string>

namespace ilvanter {

// A reply head is never longer than this.
constexpr size_t kMaxReplyHead = 16 * 1024;

struct HttpReplyHead {
    int status = 0;
    int64_t length = -1;  // Content-Length; -1 when the server announced none
};

// Reads a head (every line up to the empty one, its CR LF or LF included).
// Nothing for a head that is no HTTP reply or announces an unreadable length.
std::optional<HttpReplyHead> ParseReplyHead(const std::string& head);

// The size of the head at the start of the received bytes (up to and
// including the empty line); 0 while it is incomplete.
size_t ReplyHeadSize(const std::string& received);

// The request for a path: GET, HTTP/1.0 so that the body ends with the
// connection, Host named. With a proxy the path becomes the whole address.
// Bytes of the path that may not stand in a request line are escaped.
std::string RequestText(const std::string& host, uint16_t port, const std::string& path, bool viaProxy);

}  // namespace ilvanter
