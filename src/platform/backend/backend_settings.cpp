/*
 * Reads the connection settings from JSON over built-in defaults, checking each member as it is
 * taken. loadBackendSettings() passes the file through parseBackendSettings() and returns either
 * the settings or the problem text.
 */
#include "platform/backend/backend_settings.h"

#include "platform/backend/http_exchange.h"
#include "platform/text/data_file.h"

namespace sr {

namespace {

constexpr const char* kLabel = "backend data";

// An absent member leaves the default in place; one that is present but empty is refused.
void readText(const DataNode& root, const char* key, std::string& into) {
    if (!root.has(key)) return;
    const auto value = root[key];
    into = value.text();
    if (into.empty()) value.fail("must not be empty");
}

void readSeconds(const DataNode& root, const char* key, double shortest, double& into) {
    if (root.has(key)) into = root[key].number(shortest, kLongestWaitSeconds);
}

} // namespace

std::optional<BackendSettings> parseBackendSettings(const std::string& text, const std::string& file, std::string& problem) {
    return readDataDocument(kLabel, text, file, problem, [](const DataNode& root) -> std::optional<BackendSettings> {
        if (!root.json().is_object()) root.fail("must be an object");
        BackendSettings settings;
        readText(root, "url", settings.url);
        // Runs on the default address too when the file gives none. Checking here reports a bad
        // address at start instead of as a failure of every later call.
        if (auto why = serverAddressProblem(settings.url)) root["url"].fail("can never reach a server (" + *why + ")");
        readText(root, "titleId", settings.titleId);
        readSeconds(root, "connectTimeoutSeconds", kShortestDeadlineSeconds, settings.connectTimeoutSeconds);
        readSeconds(root, "requestTimeoutSeconds", kShortestDeadlineSeconds, settings.requestTimeoutSeconds);
        readSeconds(root, "retryFirstSeconds", kShortestRetrySeconds, settings.retryFirstSeconds);
        readSeconds(root, "retryMaxSeconds", kShortestRetrySeconds, settings.retryMaxSeconds);
        // Compared once both are read, because either may still be a default: a file that only
        // sets retryFirstSeconds to 200 breaks this rule against the default maximum of 120.
        if (settings.retryMaxSeconds < settings.retryFirstSeconds)
            root["retryMaxSeconds"].fail("must not be shorter than /retryFirstSeconds");
        return settings;
    });
}

std::variant<BackendSettings, std::string> loadBackendSettings(const std::string& path) {
    std::string problem;
    if (auto settings = readDataFile(kLabel, path, problem, parseBackendSettings)) return *settings;
    return problem;
}

} // namespace sr
