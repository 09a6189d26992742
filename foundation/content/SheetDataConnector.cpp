/*
 * Fetches one worksheet from a web service without blocking the frame loop. Connect starts the
 * request, Update feeds frame time to advance, and a completed answer goes to handleAnswer, which
 * parses it and delivers the rows. The updating flag and request_ describe the fetch under way;
 * every ending clears both, so Connect can run again. LoadSettings has to come before Connect,
 * which does nothing without an address.
 */
#include "foundation/content/SheetDataConnector.h"

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/net/Http.h"
#include "engine/platform/Config.h"
#include "foundation/TextUtilsBK.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/JsonRows.h"

SheetDataConnector::SheetDataConnector() = default;

SheetDataConnector::~SheetDataConnector() {
    if (request_) request_->Abort();
}

void SheetDataConnector::LoadSettings() {
    webServiceUrl = engine::Config::Get("sheetServiceUrl");
    spreadsheetId = engine::Config::Get("sheetSpreadsheetId");
    password = engine::Config::Get("sheetPassword");
    maxWaitTime = engine::Config::GetFloat("sheetMaxWaitTime", 10.0f);
    debugMode = engine::Config::GetBool("sheetDebugMode", false);
}

void SheetDataConnector::Start() {
    saveToGS = false;
    currentStatus = "Offline";
}

void SheetDataConnector::Update() { advance(engine::Time::deltaTime()); }

std::string SheetDataConnector::requestAddress(bool withPassword) const {
    using engine::Http;
    // Each value is encoded so that a space or an ampersand in it cannot break up the query.
    std::string address = webServiceUrl + "?ssid=" + Http::UrlEncode(spreadsheetId) +
                          "&sheet=" + Http::UrlEncode(worksheetName);
    if (withPassword) address += "&pass=" + Http::UrlEncode(password);
    return address + "&action=GetData";
}

void SheetDataConnector::Connect() {
    if (updating) return;
    if (webServiceUrl.empty()) return;
    updating = true;
    const std::string address = requestAddress(true);
    if (debugMode) engine::Debug::Log("Connecting to webservice on " + requestAddress(false));
    engine::HttpOptions options;
    // A zero or negative wait becomes a very short timeout, so the request always gets a positive
    // limit.
    options.timeoutSeconds = maxWaitTime > 0.0f ? maxWaitTime : 0.001;
    options.maxBodyBytes = kMaxAnswerBytes;
    request_ = engine::Http::Get(address, options);
    elapsed_ = 0.0f;
    currentStatus = "Stablishing Connection... ";
}

// Common end of every failed fetch. Callers build the status text from request_ beforehand, as it
// is released here.
void SheetDataConnector::finish(const std::string& status, bool error) {
    currentStatus = status;
    if (error) engine::Debug::LogError(status);
    updating = false;
    request_.reset();
}

void SheetDataConnector::advance(float deltaTime) {
    if (!updating || !request_) return;
    // Completion is tested before the wait, so an answer that is ready in the frame where time
    // runs out is still used.
    if (!request_->isDone()) {
        elapsed_ += deltaTime;
        // With a wait of 10 and frames of 0.5, the twentieth unfinished frame reaches 10 and
        // aborts.
        if (elapsed_ < maxWaitTime) return;
        currentStatus = "Max wait time reached, connection aborted.";
        engine::Debug::Log(currentStatus);
        updating = false;
        // Nothing more will be read from it.
        const std::string error = request_->error();
        // The error text is taken before the abort, so it describes the request as it stood.
        request_->Abort();
        finish("Connection error after" + TextUtilsBK::floatToString(elapsed_) + "seconds: " + error, true);
        return;
    }
    if (!request_->succeeded()) {
        finish("Connection error after" + TextUtilsBK::floatToString(elapsed_) + "seconds: " + request_->error(),
               true);
        return;
    }
    handleAnswer();
}

void SheetDataConnector::handleAnswer() {
    currentStatus = "Connection stablished, parsing data...";
    const std::string body = request_->body();
    // The service reports a wrong password as a quoted JSON string, hence the quotes in the
    // comparison. Testing it before parsing gives this case its own message.
    if (body == "\"Incorrect Password.\"") {
        finish("Connection error: Incorrect Password.", true);
        return;
    }
    std::vector<Row> rows;
    try {
        rows = JsonRows::parse(body, worksheetName);
    } catch (const ContentError&) {
        finish("Data error: could not parse retrieved data as json.", true);
        return;
    }
    // A downloaded text table replaces the shipped texts only when it is complete.
    if (worksheetName == ContentTableManager::kTextWorksheet && dataDestinationObject) {
        const std::string fault = dataDestinationObject->checkDownloadedTexts(rows);
        if (!fault.empty()) {
            finish("Data error: the retrieved texts were not used: " + fault, true);
            return;
        }
    }
    // The fetch is closed before delivery, so code run by deliver finds the connector idle.
    // ssObjects changes only here, so a failed fetch leaves the previous rows in place.
    updating = false;
    request_.reset();
    currentStatus = "Data Successfully Retrieved!";
    ssObjects = std::move(rows);
    if (dataDestinationObject) dataDestinationObject->deliver(worksheetName, ssObjects);
}
