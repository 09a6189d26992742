/*
 * Init starts the probe coroutine on the text connector's object, and the probe hands its result
 * to a callback that connects the connector when the request succeeded. Connect skips the probe.
 * Both do nothing while the text connector is null.
 */
#include "engine/Debug.h"
#include "engine/net/Http.h"
#include "engine/platform/Config.h"
#include "foundation/content/GoogleSheetDatabase.h"
#include "foundation/content/SheetDataConnector.h"

void GoogleSheetDatabase::Init() {
    if (!TextDataBaseConnector) return;
    SheetDataConnector* connector = TextDataBaseConnector;
    // The connector is captured as well, so one that was replaced or cleared during the frames the
    // probe waits is not connected. This database must outlive the probe.
    TextDataBaseConnector->StartCoroutine(checkInternetConnection([this, connector](bool online) {
        if (online && TextDataBaseConnector == connector) connector->Connect();
    }));
}

void GoogleSheetDatabase::Connect() {
    if (TextDataBaseConnector) TextDataBaseConnector->Connect();
}

engine::Coroutine GoogleSheetDatabase::checkInternetConnection(std::function<void(bool)> callback) {
    engine::Debug::Log("before");
    bool online = false;
    const std::string address = engine::Config::Get("reachabilityProbeUrl");
    if (!address.empty()) {
        engine::HttpOptions options;
        // A probe that hangs must not keep the refresh waiting for ever.
        options.timeoutSeconds = 15.0;
        options.maxBodyBytes = 4u * 1024u * 1024u;
        const std::shared_ptr<engine::HttpRequest> request = engine::Http::Get(address, options);
        while (!request->isDone()) co_await engine::NextFrame{};
        online = request->succeeded();
    }
    if (callback) callback(online);
    engine::Debug::Log("after");
}
