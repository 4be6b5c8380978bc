#include "platform/backend/backend_settings.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/text/json_text.h"
#include "platform/text/text_file.h"

namespace sr {

namespace {

using nlohmann::json;

void readText(const json& from, const char* key, std::string& into, Log& log, const std::string& path) {
    if (!from.contains(key)) return;
    if (from.at(key).is_string() && !from.at(key).get<std::string>().empty()) into = from.at(key).get<std::string>();
    else log.error("Backend settings " + path + ": \"" + key + "\" must be a non-empty string; keeping its default");
}

void readSeconds(const json& from, const char* key, double& into, Log& log, const std::string& path) {
    if (!from.contains(key)) return;
    const auto& v = from.at(key);
    if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() > 0 && v.get<double>() <= 3600)
        into = v.get<double>();
    else
        log.error("Backend settings " + path + ": \"" + key + "\" must be seconds above 0 and up to 3600; keeping its default");
}

} // namespace

BackendSettings parseBackendSettings(const std::string& text, Log& log, const std::string& path) {
    BackendSettings settings;
    std::string syntax;
    const auto parsed = parseJsonText(text, syntax);
    if (!parsed) {
        log.error("Backend settings " + path + " is not valid JSON (" + syntax + "); using the built-in defaults");
        return settings;
    }
    const json& root = *parsed;
    if (!root.is_object()) {
        log.error("Backend settings " + path + " is not a JSON object; using the built-in defaults");
        return settings;
    }
    readText(root, "url", settings.url, log, path);
    readText(root, "titleId", settings.titleId, log, path);
    readSeconds(root, "connectTimeoutSeconds", settings.connectTimeoutSeconds, log, path);
    readSeconds(root, "requestTimeoutSeconds", settings.requestTimeoutSeconds, log, path);
    readSeconds(root, "retryFirstSeconds", settings.retryFirstSeconds, log, path);
    readSeconds(root, "retryMaxSeconds", settings.retryMaxSeconds, log, path);
    if (settings.retryMaxSeconds < settings.retryFirstSeconds) settings.retryMaxSeconds = settings.retryFirstSeconds;
    return settings;
}

BackendSettings loadBackendSettings(const std::string& path, Log& log) {
    const auto text = readTextFile(path);
    if (!text) {
        log.warning("Backend settings " + path + " not found; using the built-in defaults");
        return {};
    }
    return parseBackendSettings(*text, log, path);
}

std::string defaultBackendSettingsPath() { return Engine::current().dataFile("backend.json"); }

} // namespace sr
