/*
 * Runs HTTP GETs on libcurl's multi interface without a thread of its own. Get checks the address,
 * configures an easy handle and lists the request as active; Poll advances the transfers, during
 * which the write callback fills the bodies, and then finishes the completed ones. While a request
 * is listed, libcurl holds raw pointers into it, so its handle leaves the multi handle before the
 * list lets go of the request. Nothing is locked: all calls belong on one thread.
 */
#include "engine/net/Http.h"

#include "engine/FrameHooks.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace engine {

// Lets the write callback and the request list reach a request's private parts.
struct HttpAccess {
    static size_t write(char* data, size_t size, size_t count, void* user);
    static CURL* easy(const HttpRequest& request) { return static_cast<CURL*>(request.easy_); }
};

namespace {

class Multi {
public:
    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle_ = curl_multi_init();
    }
    ~Multi() {
        for (const auto& request : active_) curl_multi_remove_handle(handle_, HttpAccess::easy(*request));
        curl_multi_cleanup(handle_);
        curl_global_cleanup();
    }
    CURLM* handle() const { return handle_; }
    // Requests under way are kept alive here even when their owner dropped them.
    std::vector<std::shared_ptr<HttpRequest>> active_;

private:
    CURLM* handle_ = nullptr;
};

Multi& multi() {
    static Multi instance;
    return instance;
}

std::string lower(std::string_view text) {
    std::string out(text);
    // The cast matters for bytes above 127: a negative char is undefined input for tolower.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isLoopbackHost(std::string_view host) {
    const std::string h = lower(host);
    if (h == "localhost" || h == "::1" || h == "[::1]") return true;
    // 127.x.y.z, four decimal parts.
    if (h.rfind("127.", 0) != 0) return false;
    int parts = 0;
    size_t i = 0;
    // The limit includes h.size() so that a trailing dot gets one more pass, finds no digit and is
    // refused.
    while (i <= h.size()) {
        size_t j = i;
        while (j < h.size() && std::isdigit(static_cast<unsigned char>(h[j]))) ++j;
        // The length test comes before stoi, which therefore sees one to three digits and cannot
        // throw.
        if (j == i || j - i > 3 || std::stoi(h.substr(i, j - i)) > 255) return false;
        ++parts;
        if (j == h.size()) break;
        if (h[j] != '.') return false;
        i = j + 1;
    }
    return parts == 4;
}

struct Parsed {
    std::string scheme;
    std::string host;
    std::string error;
};

// Uses libcurl's own URL parser, so the check reads an address as the transfer will. With no flags
// given, an address without a scheme is an error. Strings from curl_url_get belong to the caller
// and go back through curl_free.
Parsed parseAddress(std::string_view url) {
    Parsed parsed;
    CURLU* u = curl_url();
    const std::string text(url);
    if (curl_url_set(u, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        parsed.error = "not a valid address";
        curl_url_cleanup(u);
        return parsed;
    }
    char* part = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
        parsed.scheme = lower(part);
        curl_free(part);
    }
    part = nullptr;
    if (curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        parsed.host = part;
        curl_free(part);
    }
    curl_url_cleanup(u);
    if (parsed.host.empty()) parsed.error = "the address has no host";
    return parsed;
}

} // namespace

HttpRequest::~HttpRequest() {
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
}

void HttpRequest::finish(int32_t status, std::string error) {
    done_ = true;
    status_ = status;
    error_ = std::move(error);
}

void HttpRequest::Abort() {
    if (done_) return;
    auto& active = multi().active_;
    const auto it = std::find_if(active.begin(), active.end(), [this](const auto& r) { return r.get() == this; });
    // The list may hold the last reference; keep this request alive until the function ends.
    const std::shared_ptr<HttpRequest> keep = it != active.end() ? *it : nullptr;
    // libcurl must stop writing into this request, and the easy handle must be out of the multi
    // handle before the destructor cleans it up.
    if (easy_) curl_multi_remove_handle(multi().handle(), static_cast<CURL*>(easy_));
    finish(0, "aborted");
    body_.clear();
    if (it != active.end()) active.erase(it);
}

std::string Http::CheckAddress(std::string_view url) {
    const Parsed parsed = parseAddress(url);
    if (!parsed.error.empty()) return parsed.error;
    if (parsed.scheme == "https") return {};
    if (parsed.scheme == "http" && isLoopbackHost(parsed.host)) return {};
    if (parsed.scheme == "http") return "plain http is refused (https only)";
    return "only https addresses are fetched";
}

// Works byte by byte: a space becomes %20, and a two-byte UTF-8 character becomes two escapes,
// such as %C3%A9. The reserve covers the worst case of three characters per byte.
std::string Http::UrlEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const HttpOptions& options) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(url));
    if (const std::string refused = CheckAddress(url); !refused.empty()) {
        request->finish(0, refused);
        return request;
    }
    // Requests advance once a frame, after the components' Update.
    static const int32_t hook = FrameHooks::Add(FrameHooks::Phase::Update, [] { Poll(); });
    (void)hook;
    CURL* easy = curl_easy_init();
    if (!easy) {
        request->finish(0, "cannot start a web request");
        return request;
    }
    request->easy_ = easy;
    request->maxBodyBytes_ = options.maxBodyBytes;
    // CheckAddress has passed by now, so http here means a loopback host.
    const bool loopbackHttp = parseAddress(url).scheme == "http";
    // At least 1 ms, because libcurl takes 0 as no timeout at all. Rounding up turns 0.0004 s into
    // 1 ms as well.
    const long timeoutMs = static_cast<long>(std::max(1.0, std::ceil(options.timeoutSeconds * 1000.0)));

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, loopbackHttp ? "http" : "https");
    // Applies to each redirect, also from a loopback http address: it may lead to https but not to
    // another http address.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 15000L));
    // Lets libcurl refuse an answer by its announced size; the write callback counts the bytes
    // that really arrive.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Terramund");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpAccess::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    // libcurl writes into this buffer during the transfer, so it must not be resized or moved
    // until the request is done. It starts zeroed, so an empty text means that no detail was
    // given.
    request->errorBuffer_.assign(CURL_ERROR_SIZE + 1, '\0');
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer_.data());

    if (curl_multi_add_handle(multi().handle(), easy) != CURLM_OK) {
        request->finish(0, "cannot start a web request");
        return request;
    }
    // Listed only once libcurl has accepted the handle. From here on the list keeps the request
    // alive for the raw pointers set above.
    multi().active_.push_back(request);
    return request;
}

size_t HttpAccess::write(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    const size_t bytes = size * count;
    // With a limit of 10 and 8 bytes stored, a chunk of 2 is kept and one of 3 is refused whole.
    // Returning fewer bytes than were offered makes libcurl fail the transfer, and overflow_ tells
    // Poll why.
    if (request->body_.size() + bytes > request->maxBodyBytes_) {
        request->overflow_ = true;
        return 0;
    }
    request->body_.append(data, bytes);
    return bytes;
}

void Http::Poll() {
    Multi& m = multi();
    if (m.active_.empty()) return;
    int running = 0;
    curl_multi_perform(m.handle(), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m.handle(), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        const auto it = std::find_if(m.active_.begin(), m.active_.end(),
                                     [easy](const auto& r) { return r->easy_ == easy; });
        // Removing the handle invalidates the message, which is why the handle and the result were
        // copied out first.
        curl_multi_remove_handle(m.handle(), easy);
        if (it == m.active_.end()) continue;
        // The list may hold the last reference, and the easy handle is still needed below for the
        // status.
        const std::shared_ptr<HttpRequest> request = *it;
        m.active_.erase(it);

        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        // Tested first, since an answer stopped by the write callback would otherwise be reported
        // as a general write error.
        if (request->overflow_ || code == CURLE_FILESIZE_EXCEEDED) {
            error = "the answer is larger than " + std::to_string(request->maxBodyBytes_) + " bytes";
        } else if (code != CURLE_OK) {
            const char* detail = request->errorBuffer_.c_str();
            error = *detail ? std::string(detail) : std::string(curl_easy_strerror(code));
        } else if (status >= 400) {
            error = "HTTP error " + std::to_string(status);
        }
        // Only an oversized answer loses its body. After a 404 the server's text can still be
        // read, and a broken transfer keeps what had arrived.
        if (!error.empty() && request->overflow_) request->body_.clear();
        request->finish(static_cast<int32_t>(status), std::move(error));
    }
}

int32_t Http::RequestsUnderWay() { return static_cast<int32_t>(multi().active_.size()); }

} // namespace engine
