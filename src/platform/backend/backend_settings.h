#pragma once
// Where the backend service is and how patiently the game talks to it. Read
// from data/backend.json; a missing or unparsable file is logged and the
// defaults hold. No secret lives here: the game logs in with its device.
#include <string>

namespace sr {

class Log;

struct BackendSettings {
    std::string url = "http://127.0.0.1:8787"; // a shared server, used by --backend URL
    std::string titleId = "5A7C";
    double connectTimeoutSeconds = 2.0;
    double requestTimeoutSeconds = 10.0; // a whole call: connect, send and the full reply
    double retryFirstSeconds = 2.0; // first wait before resending what the server did not take
    double retryMaxSeconds = 120.0;
};

BackendSettings loadBackendSettings(const std::string& path, Log& log);
BackendSettings parseBackendSettings(const std::string& text, Log& log, const std::string& path);
// backend.json of the running engine's data directory.
std::string defaultBackendSettingsPath();

} // namespace sr
