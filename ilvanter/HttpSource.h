#pragma once
// What the program needs of an HTTP client for one fetch sequence: connect to
// the support server, request paths one after another and read their bodies.
// The program's is CHttpClient on Qt Network; tests point it at a server of
// their own on the loopback address.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ilvanter {

enum class HttpOpen {
    Ok,      // status 200; the body can be read
    Status,  // the server answered another status
    Failed,  // no answer: the request could not be sent or the reply was unreadable
};

class HttpSource {
public:
    virtual ~HttpSource() = default;
    // Reaches the server; false when it cannot be reached.
    virtual bool Connect() = 0;
    // Requests the path (closing the previous request) and reads the reply's head.
    virtual HttpOpen Open(const std::string& path) = 0;
    // The announced body length of the open request; -1 when none was announced.
    virtual int64_t GetLength() const = 0;
    // Reads up to count bytes, waiting until that many arrived or the body
    // ended; -1 when the body ended short of its announced length, or no
    // data came within the time limit.
    virtual int64_t Read(char* buffer, size_t count) = 0;
    virtual void CloseFile() = 0;
    // The server's host, for messages.
    virtual std::string Host() const = 0;
};

using HttpSourceFactory = std::function<std::unique_ptr<HttpSource>()>;

// True when the path answers status 200; the body is not read. Failed when
// the exchange itself failed.
HttpOpen Exists(HttpSource& source, const std::string& path);

enum class ReadAllResult { Ok, TooLong, Failed };

// Reads the whole body of the open request into text: until the announced
// length, or the end of the reply without one. A body longer than limit is
// refused (an announced one unread); a body ending short fails.
ReadAllResult ReadAll(HttpSource& source, std::string& text, size_t limit);

}  // namespace ilvanter
