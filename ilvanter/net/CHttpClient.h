#pragma once
// The HTTP client of a fetch sequence on Qt Network: one TCP connection per
// request (HTTP/1.0, so a body without a length ends with the connection),
// the proxy that the environment names, no redirects, and a time limit on
// every wait for data.
#include <QNetworkProxy>

#include <memory>
#include <string>

#include "ilvanter/AssistSettings.h"
#include "ilvanter/HttpReply.h"
#include "ilvanter/HttpSource.h"

class QTcpSocket;

namespace ilvanter {

class CHttpClient : public HttpSource {
public:
    // A step that sees no data for this long fails.
    static constexpr int kStallMs = 30000;

    explicit CHttpClient(const ServerAddress& server, int stallMs = kStallMs);
    ~CHttpClient() override;

    // A client of the server in the settings.
    static HttpSourceFactory FromSettings();

    bool Connect() override;
    HttpOpen Open(const std::string& path) override;
    int64_t GetLength() const override { return m_reply.Length(); }
    int64_t Read(char* buffer, size_t count) override;
    void CloseFile() override;
    std::string Host() const override { return m_server.host; }

private:
    bool OpenSocket();
    bool ReadHead();
    // Waits for more data; false at the end of the reply or after the limit.
    bool WaitForData(bool& ended);

    ServerAddress m_server;
    int m_stallMs;
    QNetworkProxy m_proxy;
    std::unique_ptr<QTcpSocket> m_socket;
    bool m_fresh = false;  // connected and not used by a request yet
    HttpReply m_reply;
};

}  // namespace ilvanter
