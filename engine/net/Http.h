#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct HttpOptions {
    // Whole request, measured in real time (a paused game does not stop it).
    double timeoutSeconds = 30.0;
    // An answer longer than this fails the request.
    size_t maxBodyBytes = 8u * 1024u * 1024u;
};

// One GET. It advances only when Http::Poll runs (once per frame, on the main thread); read it after isDone().
class HttpRequest {
public:
    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // Done with an answer whose status is below 400.
    bool succeeded() const { return done_ && error_.empty(); }
    // The HTTP status, 0 when no answer came.
    int32_t status() const { return status_; }
    const std::string& body() const { return body_; }
    // Why the request failed; empty on success.
    const std::string& error() const { return error_; }
    // Stops the request; it is done with the error "aborted". Nothing happens once it is done.
    void Abort();

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

private:
    friend class Http;
    friend struct HttpAccess;
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    void finish(int32_t status, std::string error);

    std::string url_;
    bool done_ = false;
    int32_t status_ = 0;
    std::string body_;
    std::string error_;
    size_t maxBodyBytes_ = 0;
    bool overflow_ = false;
    std::string errorBuffer_;
    void* easy_ = nullptr;
};

// HTTP GET over libcurl's multi interface, with no thread: Poll drives every request under way. Only https
// addresses are fetched, and plain http only to a loopback address (127.0.0.0/8, ::1, localhost), for tests.
// Redirects are followed to https addresses only.
class Http {
public:
    // Starts a GET; an address that is refused gives a request already done with the reason.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {});
    // Advances every request under way; call once per frame.
    static void Poll();
    static int32_t RequestsUnderWay();
    // Why the address may not be fetched, or empty when it may.
    static std::string CheckAddress(std::string_view url);
    // Percent-encodes everything but unreserved characters, for a query value.
    static std::string UrlEncode(std::string_view text);
};

} // namespace engine
