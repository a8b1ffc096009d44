/*
 * Fetches files over HTTP with blocking waits on a QTcpSocket. Connect picks the proxy and opens
 * the first socket; Open sends a request and reads the head into m_reply, and Read then hands out
 * the body. A socket serves one request, so m_fresh marks one that is still unused: the first Open
 * takes the socket of Connect, later ones open their own.
 */
#include "ilvanter/net/CHttpClient.h"

#include <QNetworkProxyFactory>
#include <QTcpSocket>
#include <QUrl>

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
    // Only the first proxy named counts, and only an HTTP one; with another type the connection is
    // direct.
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
    // Qt's own proxy handling stays off, because RequestText already writes the whole address for
    // the proxy.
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
    // Cleared before sending, so that CloseFile drops the socket even when the request fails
    // halfway.
    m_fresh = false;
    const std::string request =
        RequestText(m_server.host, m_server.port, path, m_proxy.type() == QNetworkProxy::HttpProxy);
    m_socket->write(request.data(), static_cast<qint64>(request.size()));
    while (m_socket->bytesToWrite() > 0)
        if (!m_socket->waitForBytesWritten(m_stallMs))
            return HttpOpen::Failed;
    if (!ReadHead())
        return HttpOpen::Failed;
    return m_reply.Head()->status == 200 ? HttpOpen::Ok : HttpOpen::Status;
}

// Receives up to the empty line that ends the head; what came after it is
// the start of the body.
bool CHttpClient::ReadHead()
{
    for (;;) {
        const QByteArray bytes = m_socket->readAll();
        m_reply.Receive(bytes.constData(), static_cast<size_t>(bytes.size()));
        if (m_reply.Head())
            return true;
        bool ended = false;
        if (m_reply.Failed() || !WaitForData(ended))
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
    // A timeout leaves ended false, which Read reports as a failure; a closed connection sets it,
    // which is the normal end of a body without a length.
    ended = m_socket->bytesAvailable() == 0 && m_socket->error() != QAbstractSocket::SocketTimeoutError;
    return m_socket->bytesAvailable() > 0;
}

int64_t CHttpClient::Read(char* buffer, size_t count)
{
    if (!m_socket || !m_reply.Head())
        return -1;
    count = m_reply.Wanted(count);
    size_t done = 0;
    while (done < count) {
        done += m_reply.Take(buffer + done, count - done);
        if (done == count)
            break;
        // The bytes go through m_reply, and the next round's Take moves them into buffer.
        const QByteArray bytes = m_socket->read(static_cast<qint64>(count - done));
        if (!bytes.isEmpty()) {
            m_reply.Receive(bytes.constData(), static_cast<size_t>(bytes.size()));
            continue;
        }
        bool ended = false;
        if (WaitForData(ended))
            continue;
        if (!ended)
            return -1;  // no data within the limit
        break;
    }
    // With 45000 bytes announced and 30000 sent, a first read of 20000 succeeds and the second
    // gives -1, although 10000 bytes arrived.
    if (done < count && m_reply.Length() >= 0)
        return -1;  // the reply ended short of its announced length
    return static_cast<int64_t>(done);
}

void CHttpClient::CloseFile()
{
    // A fresh socket is kept, since Open calls this before using it.
    if (m_socket && !m_fresh) {
        m_socket->abort();
        m_socket.reset();
    }
    m_reply = HttpReply();
}

}  // namespace ilvanter
