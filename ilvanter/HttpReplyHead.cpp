/*
 * Writes the request and reads the head of the reply. Received bytes are collected until
 * ReplyHeadSize finds the empty line, and that many bytes then go to ParseReplyHead. The parser
 * refuses the whole head over an unreadable status line or length, since the length decides where
 * the body ends.
 */
#include "ilvanter/HttpReplyHead.h"

#include <strings.h>

#include "ilvanter/Trimmed.h"

namespace ilvanter {

namespace {

    constexpr int64_t kMaxLength = INT64_MAX / 16;

    // "HTTP/x.y 200 text": the three-digit status, or 0.
    int StatusOf(const std::string& line)
    {
        if (line.compare(0, 5, "HTTP/") != 0)
            return 0;
        const size_t blank = line.find(' ');
        if (blank == std::string::npos || line.size() < blank + 4)
            return 0;
        int status = 0;
        for (size_t i = blank + 1; i < blank + 4; ++i) {
            if (line[i] < '0' || line[i] > '9')
                return 0;
            status = status * 10 + (line[i] - '0');
        }
        // "HTTP/1.0 200" without a text passes, "HTTP/1.0 2000" does not.
        if (line.size() > blank + 4 && line[blank + 4] != ' ')
            return 0;
        return status >= 100 ? status : 0;
    }

    // Decimal digits only, within the limit; -2 when unreadable.
    int64_t LengthOf(const std::string& text)
    {
        // 18 digits always fit an int64_t, so stoll cannot throw; they can still exceed
        // kMaxLength, which is checked next.
        if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
            return -2;
        const int64_t length = std::stoll(text);
        return length <= kMaxLength ? length : -2;
    }

}  // namespace

size_t ReplyHeadSize(const std::string& received)
{
    const size_t lf = received.find("\n\n");
    const size_t crlf = received.find("\r\n\r\n");
    size_t size = 0;
    if (lf != std::string::npos)
        size = lf + 2;
    // The earlier empty line ends the head, because the body may contain the other form.
    if (crlf != std::string::npos && (size == 0 || crlf + 4 < size))
        size = crlf + 4;
    return size;
}

std::optional<HttpReplyHead> ParseReplyHead(const std::string& head)
{
    if (head.size() > kMaxReplyHead)
        return std::nullopt;
    HttpReplyHead reply;
    size_t start = 0;
    bool first = true;
    while (start < head.size()) {
        size_t end = head.find('\n', start);
        if (end == std::string::npos)
            end = head.size();
        std::string line = head.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first) {
            reply.status = StatusOf(line);
            if (reply.status == 0)
                return std::nullopt;
            first = false;
            continue;
        }
        if (line.empty())
            break;
        const size_t colon = line.find(':');
        if (colon == std::string::npos ||
            strcasecmp(Trimmed(line.substr(0, colon), " \t").c_str(), "Content-Length") != 0)
            continue;
        const int64_t length = LengthOf(Trimmed(line.substr(colon + 1), " \t"));
        // A repeated Content-Length is accepted when it agrees and refuses the head when it
        // differs. -2 is kept apart from -1, which means that none was announced.
        if (length == -2 || (reply.length >= 0 && reply.length != length))
            return std::nullopt;
        reply.length = length;
    }
    if (first)
        return std::nullopt;
    return reply;
}

std::string RequestText(const std::string& host, uint16_t port, const std::string& path, bool viaProxy)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string target = path.empty() || path[0] != '/' ? "/" + path : path;
    std::string escaped;
    for (unsigned char c : target) {
        // '%' passes unchanged, so a path already escaped is not escaped twice; "a b" becomes
        // "a%20b". Escaping CR and LF keeps the path within the request line.
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\') {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        } else {
            escaped += static_cast<char>(c);
        }
    }
    const std::string hostPort = port == 80 ? host : host + ":" + std::to_string(port);
    const std::string requestTarget = viaProxy ? "http://" + hostPort + escaped : escaped;
    return "GET " + requestTarget + " HTTP/1.0\r\nHost: " + hostPort +
           "\r\nUser-Agent: Ilvanter\r\nAccept: */*\r\nConnection: close\r\n\r\n";
}

}  // namespace ilvanter
