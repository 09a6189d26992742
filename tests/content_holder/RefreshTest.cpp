/*
 * Runs a text refresh through the whole chain: the connector asks a loopback server for the sheet,
 * parses the JSON answer, and hands the rows to the holder's text table and so to the shared
 * dictionary. Each test starts from two shipped texts and then checks whether the fetched ones
 * replaced them or the shipped ones stayed. A test calls serve first, as it sets the connector's
 * address, then starts the fetch and runs frames until `updating` is false. Results are read from
 * the connector's status, the log, the server's list of requests and the dictionary.
 */
#include "tests/content_holder/HolderTestSupport.h"
#include "tests/engine_platform/LoopbackServer.h"
#include "tests/engine_platform/TempFolder.h"

#include "foundation/content/GoogleSheetDatabase.h"
#include "foundation/content/SheetDataConnector.h"
#include "foundation/content/TextDataSO.h"

using testnet::LoopbackServer;

namespace {

// Key and text are pasted in without escaping, so they must not hold quotes or backslashes. Only
// the name and the English text vary, since the fixture's device is English.
std::string row(const std::string& key, const std::string& english) {
    return R"({"Name":")" + key + R"(","Fr":"f","En":")" + english + R"(","Ru":"r","Sp":"s","Jp":"j","Ch":"c"})";
}

// A holder with the shipped texts HELLO and BYE, and its text connector pointed at a loopback server.
class RefreshTest : public holdertest::HolderTest {
protected:
    void SetUp() override {
        // Comes first because the holder and its connector need the running application that the
        // base class creates.
        HolderTest::SetUp();
        content.write("texts/10_texts.json", "[" + row("HELLO", "Hello") + "," + row("BYE", "Bye") + "]");
        holder = makeHolder();
        holder->LoadShippedContent(content.path());
        connector = GoogleSheetDatabase::instance->TextDataBaseConnector;
        app->RunFrame(kFrame); // the connector's Start
        // Many tests compare the complete log, so the lines written while loading must not remain
        // in it.
        log.clear();
    }
    void TearDown() override {
        server.reset();
        HolderTest::TearDown();
    }

    // Can be called several times in a test: each call starts a new server, drops the old one and
    // points the connector at the new address. It also sets the wait time back to 10, so a test
    // that wants another limit must set it afterwards.
    void serve(LoopbackServer::Handler handler) {
        server = std::make_unique<LoopbackServer>(std::move(handler));
        connector->webServiceUrl = server->url("/exec");
        // The space, slash and ampersand in these two values have to be encoded in a query; a bare
        // "&" in the password would start a new parameter.
        connector->spreadsheetId = "sheet id/1";
        connector->password = "p&ss word";
        connector->maxWaitTime = 10.0f;
    }
    void serve(const LoopbackServer::Reply& reply) {
        serve([reply](const std::string&) { return reply; });
    }
    // True means that the fetch has ended, not that it succeeded; the status tells which. This
    // relies on Connect setting `updating` before it returns, as otherwise the loop would end at
    // once.
    bool fetch() {
        connector->Connect();
        return runUntil([&] { return !connector->updating; });
    }
    std::string hello() { return LocalisationDatabase::Instance().getString("HELLO"); }
    // The ASSERT leaves only this helper, so the calling test goes on after a failure here.
    void expectShippedTextsStay() {
        EXPECT_EQ(hello(), "Hello");
        ASSERT_EQ(holder->textDataSo->listOfLanguageStruct.size(), 2u);
    }

    testfs::TempFolder content;
    std::unique_ptr<LoopbackServer> server;
    ContentTableManager* holder = nullptr;
    SheetDataConnector* connector = nullptr;
};

TEST_F(RefreshTest, AGoodAnswerReplacesTheTexts) {
    // Both shipped keys must be in the answer for it to be accepted; additional ones such as NEW
    // are welcome.
    serve(LoopbackServer::Json("[" + row("HELLO", "Hi there") + "," + row("BYE", "Bye") + "," + row("NEW", "New") + "]"));
    EXPECT_EQ(connector->currentStatus, "Offline");
    // Debug mode makes the connector log the address it calls, which the log check at the end
    // depends on.
    connector->debugMode = true;
    ASSERT_TRUE(fetch());
    EXPECT_EQ(connector->currentStatus, "Data Successfully Retrieved!");
    EXPECT_EQ(connector->ssObjects.size(), 3u);
    EXPECT_EQ(hello(), "Hi there");
    EXPECT_EQ(holder->textDataSo->listOfLanguageStruct.size(), 3u);

    // The query carries the settings, encoded; the log never shows the password.
    EXPECT_EQ(server->targets(),
              std::vector<std::string>{"/exec?ssid=sheet%20id%2F1&sheet=textDataBase&pass=p%26ss%20word&action=GetData"});
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Connecting to webservice on " + server->url("/exec") +
                                                    "?ssid=sheet%20id%2F1&sheet=textDataBase&action=GetData"});
}

TEST_F(RefreshTest, FailedFetchesKeepTheShippedTextsAndReportAFailure) {
    // One byte over the limit. The expected status is a connection error, not a data error, so the
    // size is refused before the content is parsed.
    const std::string big(SheetDataConnector::kMaxAnswerBytes + 1, ' ');
    struct Case {
        const char* name;
        LoopbackServer::Reply reply;
        // Only the slow server needs a short limit: it answers after 5000 ms while the connector
        // gives up after 0.3 seconds.
        float maxWait;
        std::string status; // the start of the status, which the error log repeats
    };
    const Case cases[] = {
        {"wrong password", LoopbackServer::Json("\"Incorrect Password.\""), 10.0f, "Connection error: Incorrect Password."},
        {"not json", LoopbackServer::Json("<html>Service unavailable</html>"), 10.0f,
         "Data error: could not parse retrieved data as json."},
        {"not rows", LoopbackServer::Json(R"({"error": "no sheet"})"), 10.0f,
         "Data error: could not parse retrieved data as json."},
        {"missing shipped keys", LoopbackServer::Json("[" + row("HELLO", "Hi") + "]"), 10.0f,
         "Data error: the retrieved texts were not used: 1 key(s) of the shipped texts are missing, the first \"BYE\""},
        {"empty table", LoopbackServer::Json("[]"), 10.0f, "Data error: the retrieved texts were not used: the table has no row"},
        {"server error", LoopbackServer::Reply{500, "oops"}, 10.0f, "Connection error after"},
        {"oversized answer", LoopbackServer::Reply{200, big}, 10.0f, "Connection error after"},
        {"slow server", LoopbackServer::Reply{200, "[]", 5000}, 0.3f, "Connection error after"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // All cases use the same connector one after another, so the loop also shows that a failed
        // fetch does not block the next one.
        serve(c.reply);
        connector->maxWaitTime = c.maxWait;
        // Frames as long as real time, so the game-time wait and the real-time limit agree.
        connector->Connect();
        ASSERT_TRUE(runUntil([&] { return !connector->updating; }, 0.01f));
        // rfind with position 0 tests for a prefix, because the rest of the status can vary, for
        // instance in the connection errors.
        EXPECT_EQ(connector->currentStatus.rfind(c.status, 0), 0u) << connector->currentStatus;
        const auto errors = log.texts(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], connector->currentStatus);
        expectShippedTextsStay();
    }
}

TEST_F(RefreshTest, TheWaitIsCountedInGameTime) {
    serve(LoopbackServer::Reply{200, "", 0, true});
    // With frames of 0.25 the wait stands at 0.25 after the first and at 0.5 after the second,
    // which ends it. Both numbers are exact in binary, so no rounding moves the limit, and hardly
    // any real time passes.
    connector->maxWaitTime = 0.5f;
    connector->Connect();
    EXPECT_EQ(connector->currentStatus, "Stablishing Connection... ");
    app->RunFrame(0.25f);
    EXPECT_TRUE(connector->updating);
    app->RunFrame(0.25f);
    EXPECT_FALSE(connector->updating);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Max wait time reached, connection aborted.",
                                                     "Connection error after0.5seconds: "}));
    EXPECT_EQ(connector->currentStatus, "Connection error after0.5seconds: ");
    expectShippedTextsStay();
}

TEST_F(RefreshTest, ConnectTwiceStartsOneFetch) {
    serve(LoopbackServer::Reply{200, "[" + row("HELLO", "Hi") + "," + row("BYE", "Bye") + "]", 100});
    connector->Connect();
    // The first fetch is still open, as no frame has run since, so this call finds `updating` set
    // and sends no second request.
    connector->Connect();
    ASSERT_TRUE(runUntil([&] { return !connector->updating; }));
    EXPECT_EQ(server->targets().size(), 1u);
    EXPECT_EQ(hello(), "Hi");
}

TEST_F(RefreshTest, AWorksheetNameInAnotherCaseFetchesAndDeliversNothing) {
    serve(LoopbackServer::Json("[" + row("HELLO", "Hi") + "," + row("BYE", "Bye") + "]"));
    // Differs from "textDataBase" only in the first letter. The connector still fetches and stores
    // the rows, but they are delivered by exact name, so the text table is not touched.
    connector->worksheetName = "TextDataBase";
    ASSERT_TRUE(fetch());
    EXPECT_EQ(connector->currentStatus, "Data Successfully Retrieved!");
    EXPECT_EQ(connector->ssObjects.size(), 2u);
    expectShippedTextsStay();
}

TEST_F(RefreshTest, WithoutAnAddressOrOverPlainHttpNothingIsFetched) {
    // The fixture sets no address, so Connect returns without starting and the status keeps its
    // initial value.
    connector->Connect();
    EXPECT_FALSE(connector->updating);
    EXPECT_EQ(connector->currentStatus, "Offline");

    connector->webServiceUrl = "http://sheets.example.com/exec";
    // The refusal ends like any failed connection, with `updating` cleared and the reason in the
    // status, so callers need no separate path for it.
    ASSERT_TRUE(fetch());
    EXPECT_EQ(connector->currentStatus.rfind("Connection error after", 0), 0u);
    EXPECT_NE(connector->currentStatus.find("plain http is refused"), std::string::npos) << connector->currentStatus;
    expectShippedTextsStay();
}

TEST_F(RefreshTest, TheSettingsConfigureTheConnector) {
    engine::Config::Set("sheetServiceUrl", "https://sheets.example.com/exec");
    engine::Config::Set("sheetSpreadsheetId", "abc");
    engine::Config::Set("sheetPassword", "secret");
    engine::Config::Set("sheetMaxWaitTime", "4.5");
    engine::Config::Set("sheetDebugMode", "true");
    // Copies the settings into the connector, so they have to be set before this call. The texts
    // "4.5" and "true" become a float and a bool here.
    connector->LoadSettings();
    EXPECT_EQ(connector->webServiceUrl, "https://sheets.example.com/exec");
    EXPECT_EQ(connector->spreadsheetId, "abc");
    EXPECT_EQ(connector->password, "secret");
    EXPECT_FLOAT_EQ(connector->maxWaitTime, 4.5f);
    EXPECT_TRUE(connector->debugMode);
    // With false the address leaves out the password, the same form that the debug log shows.
    EXPECT_EQ(connector->requestAddress(false), "https://sheets.example.com/exec?ssid=abc&sheet=textDataBase&action=GetData");
}

TEST_F(RefreshTest, TheProbeConnectsTheTextConnectorOnlyWhenOnline) {
    std::vector<std::string> seen;
    // One server plays both the probe and the sheet service. The connector has a working address
    // from here on, so in the offline parts below only the probe's result holds the fetch back.
    serve([](const std::string& target) {
        if (target == "/probe") return LoopbackServer::Json("ok");
        return LoopbackServer::Json("[" + row("HELLO", "Hi") + "," + row("BYE", "Bye") + "]");
    });

    // No probe address: offline, nothing fetched.
    GoogleSheetDatabase::instance->Init();
    app->RunFrames(5, kFrame);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(server->targets().empty());

    // A probe that fails: offline.
    log.clear();
    engine::Config::Set("reachabilityProbeUrl", "http://sheets.example.com/");
    GoogleSheetDatabase::instance->Init();
    app->RunFrames(5, kFrame);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(server->targets().empty());

    // Online: the texts are fetched.
    log.clear();
    engine::Config::Set("reachabilityProbeUrl", server->url("/probe"));
    GoogleSheetDatabase::instance->Init();
    // Waiting for `updating` alone would end immediately, since it is still false until the probe
    // has answered. The count of two requests, probe and sheet, closes that gap.
    ASSERT_TRUE(runUntil([&] { return server->targets().size() == 2 && !connector->updating; }));
    EXPECT_EQ(server->targets()[0], "/probe");
    EXPECT_EQ(hello(), "Hi");
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"before", "after"}));
}

} // namespace
