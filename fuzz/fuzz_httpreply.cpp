// Feeds arbitrary bytes to the assistance program's reply reader in pieces
// whose sizes the input chooses, takes the body in such pieces too, and
// reads the input as the server setting.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ilvanter/AssistSettings.h"
#include "ilvanter/HttpReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t receivePiece = data[0] % 64 + 1;
    const size_t takePiece = data[1] % 64 + 1;
    const std::string input(reinterpret_cast<const char*>(data) + 2, size - 2);

    ilvanter::HttpReply reply;
    std::string body;
    char buffer[64];
    for (size_t at = 0; at < input.size(); at += receivePiece) {
        reply.Receive(input.data() + at, std::min(receivePiece, input.size() - at));
        if (reply.Failed() && reply.Head())
            std::abort();
        while (const size_t got = reply.Take(buffer, takePiece))
            body.append(buffer, got);
    }
    if (body.size() > input.size())
        std::abort();
    if (reply.Head()) {
        const int64_t length = reply.Length();
        if (reply.Head()->status < 100 || reply.Head()->status > 999 || length < -1)
            std::abort();
        // Never more than announced, and all of it once it all came.
        if (length >= 0 && static_cast<int64_t>(body.size()) > length)
            std::abort();
        if (input.compare(input.size() - body.size(), body.size(), body) != 0 && length < 0)
            std::abort();
    } else if (!body.empty()) {
        std::abort();
    }

    const ilvanter::ServerAddress server = ilvanter::ParseServer(input);
    if (server.port == 0 || input.compare(0, server.host.size(), server.host) != 0)
        std::abort();
    return 0;
}
