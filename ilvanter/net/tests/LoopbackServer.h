/*
 * Runs a small HTTP server on a thread of its own, from the constructor to the destructor. A test
 * registers replies with Serve, points its client at Port and afterwards compares Requests. The
 * thread handles one connection at a time: it reads the head, looks the path up, sends the reply
 * and closes. The reply table and the request list are shared between the test and the server
 * thread and are used only under the mutex. Waits for input are cut into 10-millisecond polls, so
 * that the destructor's stop flag is noticed soon.
 */
#pragma once
// An HTTP server of the tests on 127.0.0.1: per path a chosen status and
// body, sent whole or in pieces, with or without a length, cut short, or
// stalling until the client gives up. It records the paths asked for. The
// proxy variables are cleared so that nothing leaves the machine.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ilvanter::testing {

// Tests fill this by position, as in {200, body, true, 3}, so the order of the fields matters.
struct Reply {
    int status = 200;
    std::string body;
    bool withLength = true;
    size_t pieces = 1;                 // the body is sent in this many pieces
    size_t cutAt = std::string::npos;  // the connection closes after these bytes of the body
    bool stall = false;                // after the head, nothing more comes
};

class LoopbackServer {
public:
    LoopbackServer()
    {
        // The environment belongs to the whole process, so these variables stay unset after the
        // server is gone.
        for (const char* name :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is left at 0, so the system picks a free one and getsockname below reads it
        // back. Servers running at the same time therefore do not collide.
        bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listen, 8);
        socklen_t size = sizeof address;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        // Started last, because Loop uses the listening socket. Clients may connect as soon as the
        // constructor returns, since listen has already opened the queue.
        m_thread = std::thread([this] { Loop(); });
    }

    ~LoopbackServer()
    {
        // The order matters: the flag ends the loops, join waits until the thread no longer uses
        // the socket, and only then is the socket closed.
        m_stop = true;
        m_thread.join();
        close(m_listen);
    }

    uint16_t Port() const { return m_port; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(m_port); }

    void Serve(const std::string& path, const Reply& reply)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_replies[path] = reply;
    }

    std::vector<std::string> Requests() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

    // A port on which nothing listens.
    static uint16_t ClosedPort()
    {
        // The socket is bound to get a free port number but never listens, and it is closed before
        // the number is returned.
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        close(fd);
        return ntohs(address.sin_port);
    }

private:
    void Loop()
    {
        while (!m_stop) {
            pollfd wait{m_listen, POLLIN, 0};
            if (poll(&wait, 1, 10) <= 0)
                continue;
            const int client = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            // Runs on this same thread, so during a stalled reply further clients wait in the
            // listen queue.
            Answer(client);
            close(client);
        }
    }

    // Reads the request head; empty when the client closed first.
    std::string ReadRequest(int client)
    {
        std::string request;
        char buffer[1024];
        // The head may arrive in several pieces, so it is collected until the blank line that ends
        // it.
        while (!m_stop && request.find("\r\n\r\n") == std::string::npos) {
            pollfd wait{client, POLLIN, 0};
            if (poll(&wait, 1, 10) <= 0)
                continue;
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                return std::string();
            request.append(buffer, static_cast<size_t>(got));
        }
        return request;
    }

    void Answer(int client)
    {
        const std::string request = ReadRequest(client);
        if (request.empty())
            return;  // a connection that only tested the server
        // The path lies between the first two spaces. In "GET /big.htm HTTP/1.0" start is 4 and
        // the next space is at 12, which gives the 8 characters "/big.htm".
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        Reply reply;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Recorded before the lookup, so paths answered with 404 are listed too.
            m_requests.push_back(path);
            auto found = m_replies.find(path);
            if (found != m_replies.end())
                reply = found->second;
            else
                reply = Reply{404, "not here"};
        }
        std::string head = "HTTP/1.0 " + std::to_string(reply.status) + " Status\r\n";
        // The length is that of the full body even when cutAt shortens what is sent. This mismatch
        // is what makes a reply look cut off.
        if (reply.withLength)
            head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        Send(client, head + "\r\n");
        if (reply.stall) {
            WaitForClose(client);
            return;
        }
        const std::string body = reply.body.substr(0, reply.cutAt);
        // Rounds up so that no more than the wanted number of pieces is sent: 10 bytes in 3 pieces
        // give 12 / 3 = 4, sent as 4, 4 and 2.
        const size_t piece = (body.size() + reply.pieces - 1) / std::max<size_t>(reply.pieces, 1);
        for (size_t at = 0; at < body.size(); at += piece) {
            Send(client, body.substr(at, piece));
            if (reply.pieces > 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void WaitForClose(int client)
    {
        char buffer[256];
        while (!m_stop) {
            pollfd wait{client, POLLIN, 0};
            // Bytes the client still sends are read and dropped. Only a close or an error ends the
            // wait.
            if (poll(&wait, 1, 10) > 0 && recv(client, buffer, sizeof buffer, 0) <= 0)
                return;
        }
    }

    static void Send(int client, const std::string& bytes)
    {
        size_t done = 0;
        while (done < bytes.size()) {
            // MSG_NOSIGNAL keeps a client that has already closed from ending the test process
            // with SIGPIPE. send may take fewer bytes than offered, hence the loop.
            const ssize_t sent = send(client, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (sent <= 0)
                return;
            done += static_cast<size_t>(sent);
        }
    }

    int m_listen = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    // Mutable so that Requests, which is const, can lock it.
    mutable std::mutex m_mutex;
    std::map<std::string, Reply> m_replies;
    std::vector<std::string> m_requests;
};

}  // namespace ilvanter::testing
