#include "platform/backend/backend_settings.h"

#include "platform/backend/http_exchange.h"
#include "platform/text/data_node.h"
#include "platform/text/json_text.h"
#include "platform/text/text_file.h"

namespace sr {

namespace {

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

BackendSettings readBackendSettings(const std::string& text) {
    std::string syntax;
    const auto parsed = parseJsonText(text, syntax);
    if (!parsed) throw DataError("is not valid JSON (" + syntax + ")");
    const DataNode root(*parsed);
    if (!parsed->is_object()) root.fail("must be an object");
    BackendSettings settings;
    readText(root, "url", settings.url);
    if (auto problem = serverAddressProblem(settings.url)) root["url"].fail("can never reach a server (" + *problem + ")");
    readText(root, "titleId", settings.titleId);
    readSeconds(root, "connectTimeoutSeconds", kShortestDeadlineSeconds, settings.connectTimeoutSeconds);
    readSeconds(root, "requestTimeoutSeconds", kShortestDeadlineSeconds, settings.requestTimeoutSeconds);
    readSeconds(root, "retryFirstSeconds", kShortestRetrySeconds, settings.retryFirstSeconds);
    readSeconds(root, "retryMaxSeconds", kShortestRetrySeconds, settings.retryMaxSeconds);
    if (settings.retryMaxSeconds < settings.retryFirstSeconds)
        DataNode(*parsed, "/retryMaxSeconds").fail("must not be shorter than /retryFirstSeconds");
    return settings;
}

std::variant<BackendSettings, std::string> loadBackendSettings(const std::string& path) {
    const auto file = readTextFileWithReason(path);
    if (!file.text) return "backend data " + path + ": cannot be read (" + file.reason + ")";
    try {
        return readBackendSettings(*file.text);
    } catch (const DataError& e) {
        return "backend data " + path + ": " + e.what();
    }
}

} // namespace sr
