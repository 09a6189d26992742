/*
 * Drives the web client against a local server and checks how requests end: with a body, an error
 * text, a refusal or an abort. A request moves forward only inside Http::Poll, so the tests play
 * the part of the frame loop and poll until it is done. The server runs on its own thread, which
 * lets a test wait for an answer without serving it itself. Timing checks use the steady clock, so
 * a change of the system time does not disturb them.
 */
#include "engine/net/Http.h"
#include "tests/engine_platform/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using engine::Http;
using engine::HttpOptions;
using engine::HttpRequest;
using testnet::LoopbackServer;

namespace {

using Clock = std::chrono::steady_clock;

// Polls as the frame loop would, until the request ends (or a generous real-time guard runs out).
void pollUntilDone(const HttpRequest& request, double guardSeconds = 10.0) {
    const auto until = Clock::now() + std::chrono::duration<double>(guardSeconds);
    while (!request.isDone() && Clock::now() < until) {
        Http::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST(HttpTest, AGoodAnswerCompletesOnlyThroughPolling) {
    LoopbackServer server([](const std::string&) { return LoopbackServer::Json(R"([{"Name":"A"}])"); });
    const auto request = Http::Get(server.url("/exec?x=1"));
    // Leaves the server ample time to answer, so a request that is still open shows that no
    // background thread finishes it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(request->isDone()) << "nothing moves between polls";
    pollUntilDone(*request);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->body(), R"([{"Name":"A"}])");
    EXPECT_EQ(server.targets(), std::vector<std::string>{"/exec?x=1"});
    EXPECT_EQ(Http::RequestsUnderWay(), 0);
}

TEST(HttpTest, FailuresEndWithAnErrorText) {
    // The expected status is 0 where the time limit strikes before any response header has come,
    // and 200 where the header came but the body was refused.
    struct Case {
        const char* name;
        LoopbackServer::Reply reply;
        HttpOptions options;
        int status;
        const char* errorPart;
    };
    const std::string big(64 * 1024, 'x');
    // A reply lists status, body, delay, silence and missing length; the options list the time
    // limit in seconds, then the size cap in bytes. The big body has 65536 bytes against a cap of
    // 1024, once announced by Content-Length and once noticed only while reading. The text "imed
    // out" matches with either a capital or a small t.
    const Case cases[] = {
        {"not found", {404, "missing"}, {}, 404, "HTTP error 404"},
        {"server error", {500, ""}, {}, 500, "HTTP error 500"},
        {"announced size above the cap", {200, big}, {30.0, 1024}, 200, "larger than 1024 bytes"},
        {"unannounced size above the cap", {200, big, 0, false, true}, {30.0, 1024}, 200, "larger than 1024 bytes"},
        {"slow server", {200, "late", 3000}, {0.3, 1024}, 0, "imed out"},
        {"silent server", {200, "", 0, true}, {0.3, 1024}, 0, "imed out"},
    };
    for (const Case& c : cases) {
        // A new server for each case. Its destructor cuts the 3000 ms delay short, so the slow
        // case costs little more than its 0.3 s limit.
        LoopbackServer server([&](const std::string&) { return c.reply; });
        const auto start = Clock::now();
        const auto request = Http::Get(server.url("/"), c.options);
        pollUntilDone(*request);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        ASSERT_TRUE(request->isDone()) << c.name;
        EXPECT_FALSE(request->succeeded()) << c.name;
        EXPECT_EQ(request->status(), c.status) << c.name;
        EXPECT_NE(request->error().find(c.errorPart), std::string::npos) << c.name << ": " << request->error();
        // Only the two cases with a 0.3 s limit get here. The lower bound of 0.25 leaves some
        // slack, and the upper one lies well under the server's 3 s delay.
        if (c.options.timeoutSeconds < 1.0) {
            EXPECT_GE(seconds, 0.25) << c.name;
            EXPECT_LT(seconds, 2.0) << c.name << ": the limit is real time";
        }
        if (c.reply.status == 200) {
            EXPECT_TRUE(request->body().empty()) << c.name << ": no partial answer is kept";
        }
    }
}

TEST(HttpTest, RefusesAddressesOtherThanHttpsWithoutTouchingTheNetwork) {
    // The third address starts like the loopback address but names another host, so the check has
    // to compare the whole host and not a prefix.
    const std::pair<const char*, const char*> cases[] = {
        {"http://example.com/exec", "plain http is refused"},
        {"http://10.0.0.1/", "plain http is refused"},
        {"http://127.0.0.1.example.com/", "plain http is refused"},
        {"ftp://example.com/file", "only https"},
        {"file:///etc/passwd", "no host"},
        {"not an address", "not a valid address"},
    };
    for (const auto& [url, reason] : cases) {
        const auto request = Http::Get(url);
        // No poll has run, so the refusal must be complete when Get returns.
        EXPECT_TRUE(request->isDone()) << url;
        EXPECT_FALSE(request->succeeded()) << url;
        EXPECT_NE(request->error().find(reason), std::string::npos) << url << ": " << request->error();
    }
    // An empty text means the address is accepted. Plain http passes for the loopback hosts, which
    // the other tests here rely on.
    for (const char* allowed : {"https://example.com/", "http://127.0.0.1:8080/", "http://localhost/", "http://[::1]:1/"})
        EXPECT_EQ(Http::CheckAddress(allowed), "") << allowed;
}

TEST(HttpTest, AConnectionRefusedIsAnErrorAndAbortStopsARequest) {
    int port = 0;
    {
        LoopbackServer closed([](const std::string&) { return LoopbackServer::Json(""); });
        // The server is destroyed at the end of this block, which leaves a port number where
        // nothing listens any more.
        port = closed.port();
    }
    const auto refused = Http::Get("http://127.0.0.1:" + std::to_string(port) + "/");
    pollUntilDone(*refused);
    EXPECT_TRUE(refused->isDone());
    EXPECT_FALSE(refused->succeeded());
    EXPECT_FALSE(refused->error().empty());

    LoopbackServer silent([](const std::string&) { return LoopbackServer::Reply{200, "", 0, true}; });
    const auto request = Http::Get(silent.url("/"));
    // A few polls get the request going; the server stays silent, so it cannot finish before the
    // abort.
    for (int i = 0; i < 10; ++i) Http::Poll();
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "aborted");
    EXPECT_EQ(Http::RequestsUnderWay(), 0);
    // A second abort must change nothing.
    request->Abort();
    EXPECT_EQ(request->error(), "aborted");
}

TEST(HttpTest, SeveralRequestsAdvanceTogether) {
    LoopbackServer server([](const std::string& target) { return LoopbackServer::Json("answer " + target); });
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int i = 0; i < 4; ++i) requests.push_back(Http::Get(server.url(std::string("/").append(std::to_string(i)))));
    // Dropping the caller's reference does not break the others.
    Http::Get(server.url("/dropped"));
    // Polling for one request moves the others as well, so by the time a later one is waited for
    // it may already be done.
    for (const auto& r : requests) pollUntilDone(*r);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(requests[static_cast<size_t>(i)]->body(), "answer /" + std::to_string(i));
    // The dropped request has no handle to ask, so the count of requests under way shows when it
    // has ended.
    const auto until = Clock::now() + std::chrono::seconds(5);
    while (Http::RequestsUnderWay() > 0 && Clock::now() < until) Http::Poll();
    EXPECT_EQ(Http::RequestsUnderWay(), 0);
}

TEST(HttpTest, UrlEncodingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(Http::UrlEncode("abcXYZ019-_.~"), "abcXYZ019-_.~");
    // A space becomes %20 and not a plus sign, and a real plus sign is encoded as %2B.
    EXPECT_EQ(Http::UrlEncode("p&ss word=1?#/+%"), "p%26ss%20word%3D1%3F%23%2F%2B%25");
    // Encoding works on bytes: this letter takes two in UTF-8, C3 and A9.
    EXPECT_EQ(Http::UrlEncode("é"), "%C3%A9");
    EXPECT_EQ(Http::UrlEncode(""), "");
}

} // namespace
