#include "ilvanter/net/CHttpClient.h"

#include <QNetworkProxyFactory>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>
#include <cstring>

#include "ilvanter/HttpReplyHead.h"

namespace ilvanter {

CHttpClient::CHttpClient(const ServerAddress& server, int stallMs)
    : m_server(server)
    , m_stallMs(stallMs)
    , m_proxy(QNetworkProxy::NoProxy)
{
}

CHttpClient::~CHttpClient()
{
    CloseFile();
}

HttpSourceFactory CHttpClient::FromSettings()
{
    return [] { return std::make_unique<CHttpClient>(ParseServer(ServerSetting())); };
}

bool CHttpClient::Connect()
{
    QUrl url;
    url.setScheme("http");
    url.setHost(QString::fromStdString(m_server.host));
    url.setPort(m_server.port);
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url, QNetworkProxyQuery::UrlRequest));
    m_proxy = !proxies.isEmpty() && proxies.first().type() == QNetworkProxy::HttpProxy
                  ? proxies.first()
                  : QNetworkProxy(QNetworkProxy::NoProxy);
    m_fresh = OpenSocket();
    return m_fresh;
}

// Reaches the server, or the proxy that forwards the requests to it.
bool CHttpClient::OpenSocket()
{
    m_socket = std::make_unique<QTcpSocket>();
    m_socket->setProxy(QNetworkProxy::NoProxy);
    const bool viaProxy = m_proxy.type() == QNetworkProxy::HttpProxy;
    const QString host = viaProxy ? m_proxy.hostName() : QString::fromStdString(m_server.host);
    const quint16 port = viaProxy ? m_proxy.port() : m_server.port;
    m_socket->connectToHost(host, port);
    if (m_socket->waitForConnected(m_stallMs))
        return true;
    m_socket.reset();
    return false;
}

HttpOpen CHttpClient::Open(const std::string& path)
{
    CloseFile();
    if (!m_fresh && !OpenSocket())
        return HttpOpen::Failed;
    m_fresh = false;
    const std::string request =
        RequestText(m_server.host, m_server.port, path, m_proxy.type() == QNetworkProxy::HttpProxy);
    m_socket->write(request.data(), static_cast<qint64>(request.size()));
    while (m_socket->bytesToWrite() > 0)
        if (!m_socket->waitForBytesWritten(m_stallMs))
            return HttpOpen::Failed;
    std::string head;
    if (!ReadHead(head))
        return HttpOpen::Failed;
    const std::optional<HttpReplyHead> reply = ParseReplyHead(head);
    if (!reply)
        return HttpOpen::Failed;
    m_length = reply->length;
    return reply->status == 200 ? HttpOpen::Ok : HttpOpen::Status;
}

// Receives up to the empty line that ends the head; what came after it is
// the start of the body.
bool CHttpClient::ReadHead(std::string& head)
{
    std::string received;
    for (;;) {
        const QByteArray bytes = m_socket->readAll();
        received.append(bytes.constData(), static_cast<size_t>(bytes.size()));
        const size_t size = ReplyHeadSize(received);
        if (size > 0) {
            head = received.substr(0, size);
            m_pending = received.substr(size);
            return size <= kMaxReplyHead;
        }
        bool ended = false;
        if (received.size() > kMaxReplyHead || !WaitForData(ended))
            return false;
    }
}

bool CHttpClient::WaitForData(bool& ended)
{
    ended = false;
    if (m_socket->bytesAvailable() > 0)
        return true;
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        ended = true;
        return false;
    }
    if (m_socket->waitForReadyRead(m_stallMs))
        return true;
    ended = m_socket->bytesAvailable() == 0 && m_socket->error() != QAbstractSocket::SocketTimeoutError;
    return m_socket->bytesAvailable() > 0;
}

int64_t CHttpClient::Read(char* buffer, size_t count)
{
    if (!m_socket)
        return -1;
    if (m_length >= 0)
        count = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), m_length - m_read));
    size_t done = 0;
    while (done < count) {
        if (!m_pending.empty()) {
            const size_t take = std::min(count - done, m_pending.size());
            std::memcpy(buffer + done, m_pending.data(), take);
            m_pending.erase(0, take);
            done += take;
            continue;
        }
        const qint64 got = m_socket->read(buffer + done, static_cast<qint64>(count - done));
        if (got > 0) {
            done += static_cast<size_t>(got);
            continue;
        }
        bool ended = false;
        if (WaitForData(ended))
            continue;
        if (!ended)
            return -1;  // no data within the limit
        break;
    }
    m_read += static_cast<int64_t>(done);
    if (done < count && m_length >= 0)
        return -1;  // the reply ended short of its announced length
    return static_cast<int64_t>(done);
}

void CHttpClient::CloseFile()
{
    if (m_socket && !m_fresh) {
        m_socket->abort();
        m_socket.reset();
    }
    m_pending.clear();
    m_length = -1;
    m_read = 0;
}

}  // namespace ilvanter
