#pragma once

#include "engine/Component.h"
#include "foundation/content/ContentTable.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class HttpRequest;
}
class ContentTableManager;

// Client of the spreadsheet web service for one worksheet: fetches its rows and hands them to the content
// holder's entry point of that worksheet.
class SheetDataConnector : public engine::Component {
public:
    std::string webServiceUrl;
    std::string spreadsheetId;
    std::string worksheetName;
    // A secret: read from the settings, sent only to the service, never logged.
    std::string password;
    float maxWaitTime = 10.0f;
    ContentTableManager* dataDestinationObject = nullptr;
    std::string statisticsWorksheetName = "Statistics";
    bool debugMode = false;
    bool updating = false;
    std::string currentStatus;
    std::vector<Row> ssObjects;
    bool saveToGS = false;

    // Largest answer accepted from the service.
    static constexpr size_t kMaxAnswerBytes = 8u * 1024u * 1024u;

    SheetDataConnector();
    ~SheetDataConnector() override;
    SheetDataConnector(const SheetDataConnector&) = delete;
    SheetDataConnector& operator=(const SheetDataConnector&) = delete;

    // Takes the address, spreadsheet id, password and wait from the settings (see Config):
    // "sheetServiceUrl", "sheetSpreadsheetId", "sheetPassword", "sheetMaxWaitTime"; "sheetDebugMode" logs the
    // address (without the password).
    void LoadSettings();
    // When the connector starts: status "Offline", no statistics upload.
    void Start() override;
    // Advances a fetch under way by the frame's game time.
    void Update() override;
    // Starts a fetch unless one is under way. With no service address the refresh is off: nothing is fetched.
    void Connect();
    // Advances the fetch by one frame of `deltaTime` seconds of game time (the wait counts game time; the web
    // request itself also stops after maxWaitTime seconds of real time).
    void advance(float deltaTime);

    // The request address; `withPassword` false leaves the password out (for the log).
    std::string requestAddress(bool withPassword) const;

private:
    void finish(const std::string& status, bool error);
    void handleAnswer();

    std::shared_ptr<engine::HttpRequest> request_;
    float elapsed_ = 0.0f;
};
