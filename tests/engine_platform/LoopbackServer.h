/*
 * Accepts connections on a background thread, reads each request up to the end of its headers,
 * asks a handler for the reply and sends it. The test's thread and the server's thread share a
 * stop flag, which is atomic, and the list of targets, which a mutex guards. The waits for input
 * and for a delayed answer are cut into short steps that look at the stop flag, so destroying the
 * server does not have to wait for a client.
 */
#pragma once

// A tiny HTTP server on 127.0.0.1 with a port chosen by the system, for tests of the web client. It runs on
// its own thread (the game under test stays on the main thread) and answers one connection at a time.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testnet {

// The handler runs on the server's thread, so whatever it captures by reference must outlive the
// server.
class LoopbackServer {
public:
    // Tests fill this by position, as in {200, "", 0, true}, so the order of the fields matters.
    struct Reply {
        int status = 200;
        std::string body;
        // Waits this long before answering.
        int delayMs = 0;
        // Keeps the connection open without a word until the server stops.
        bool neverAnswer = false;
        // No Content-Length: the body ends when the connection closes.
        bool omitLength = false;
    };
    using Handler = std::function<Reply(const std::string& target)>;

    explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener_ < 0) throw std::runtime_error("socket");
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one; getsockname reads the choice back below.
        address.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0)
            throw std::runtime_error("bind/listen");
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the socket is listening and the port is known, so url() can be used
        // as soon as the constructor returns.
        thread_ = std::thread([this] { run(); });
    }

    ~LoopbackServer() {
        // The order matters: set the flag, join, then close. The thread uses the listener and adds
        // to held_ until it has ended.
        stop_ = true;
        thread_.join();
        for (int fd : held_) ::close(fd);
        ::close(listener_);
    }

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The request targets (path and query) received so far.
    std::vector<std::string> targets() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return targets_;
    }

    static Reply Json(std::string body) { return Reply{200, std::move(body)}; }

private:
    void run() {
        while (!stop_) {
            pollfd pfd{listener_, POLLIN, 0};
            // Waits at most 20 ms so that the loop sees the stop flag soon.
            if (::poll(&pfd, 1, 20) <= 0) continue;
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            serve(fd);
        }
    }

    void serve(int fd) {
        std::string request;
        char buffer[4096];
        // Headers may arrive in several pieces, so bytes are gathered until the blank line. A
        // request body is not waited for.
        while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
            pollfd pfd{fd, POLLIN, 0};
            if (::poll(&pfd, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            // Zero means the client closed, a negative value an error. Either way the target is
            // not recorded.
            if (n <= 0) {
                ::close(fd);
                return;
            }
            request.append(buffer, static_cast<size_t>(n));
        }
        std::string target;
        const size_t space = request.find(' ');
        // For "GET /exec?x=1 HTTP/1.1" the spaces are at 3 and 13, so 13 - 3 - 1 = 9 characters
        // are taken from position 4.
        if (space != std::string::npos) target = request.substr(space + 1, request.find(' ', space + 1) - space - 1);
        {
            // The lock covers just this step, so a handler may call targets() without a deadlock.
            std::lock_guard<std::mutex> lock(mutex_);
            targets_.push_back(target);
        }
        const Reply reply = handler_(target);
        if (reply.neverAnswer) {
            held_.push_back(fd);
            return;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
        while (std::chrono::steady_clock::now() < until && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\nContent-Type: application/json\r\n";
        if (!reply.omitLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        sendAll(fd, head + reply.body);
        ::close(fd);
    }

    static void sendAll(int fd, const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            // One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
            // connection closed by the client into an error result instead of a signal that would
            // end the test program.
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    // Needs no lock: the server's thread fills it, and the destructor reads it only after the
    // join.
    std::vector<int> held_;
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
};

} // namespace testnet
