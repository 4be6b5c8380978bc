#include "platform/ads/ad_settings.h"

#include <nlohmann/json.hpp>

#include "platform/text/text_file.h"
#include "platform/log/log.h"

namespace sr {

namespace {

using nlohmann::json;

constexpr const char* kKindNames[kAdKinds] = {"banner", "interstitial", "rewarded", "video"};

// Copies json[key] into into when present and of the right type; logs it otherwise.
template <class T>
void read(const json& from, const char* key, T& into, Log& log, const std::string& where) {
    if (!from.is_object() || !from.contains(key)) return;
    try {
        into = from.at(key).get<T>();
    } catch (const json::exception&) {
        log.error("Ad settings " + where + ": \"" + key + "\" has the wrong type; keeping its default");
    }
}

void readOutcome(const json& from, const char* key, AdOutcome& into, Log& log, const std::string& where) {
    std::string text = adOutcomeName(into);
    read(from, key, text, log, where);
    for (auto outcome : {AdOutcome::Finished, AdOutcome::Skipped, AdOutcome::Failed})
        if (text == adOutcomeName(outcome)) {
            into = outcome;
            return;
        }
    log.error("Ad settings " + where + ": \"" + key + "\" must be finished, skipped or failed, not \"" + text + "\"");
}

void readFill(const json& from, AdFill& fill, Log& log, const std::string& where) {
    std::string text = fill.loaded ? "loaded" : "failed";
    read(from, "fill", text, log, where);
    if (text == "loaded" || text == "failed") fill.loaded = text == "loaded";
    else log.error("Ad settings " + where + ": \"fill\" must be loaded or failed, not \"" + text + "\"");
    read(from, "message", fill.message, log, where);
}

void readAccounts(const json& from, AdAccounts& a, Log& log, const std::string& where) {
    read(from, "androidID", a.androidID, log, where);
    read(from, "iOSID", a.iOSID, log, where);
    read(from, "appId", a.appId, log, where);
    read(from, "bannerID", a.bannerID, log, where);
    read(from, "interstitialID", a.interstitialID, log, where);
    read(from, "rewardedVideoID", a.rewardedVideoID, log, where);
    read(from, "nativeBannerID", a.nativeBannerID, log, where);
}

void readSimulation(const json& from, AdSimulation& s, Log& log, const std::string& where) {
    read(from, "loadFrames", s.loadFrames, log, where);
    if (s.loadFrames < 1) {
        log.error("Ad settings " + where + ": \"loadFrames\" must be 1 or more; using 1");
        s.loadFrames = 1;
    }
    read(from, "showSeconds", s.showSeconds, log, where);
    for (std::size_t k = 0; k < kAdKinds; ++k)
        if (from.is_object() && from.contains(kKindNames[k]))
            readFill(from.at(kKindNames[k]), s.fill[k], log, where + " " + kKindNames[k]);
    readOutcome(from, "rewardedOutcome", s.rewardedOutcome, log, where);
    readOutcome(from, "videoOutcome", s.videoOutcome, log, where);
    read(from, "showFailureMessage", s.showFailureMessage, log, where);
    read(from, "rewardType", s.rewardType, log, where);
    read(from, "rewardAmount", s.rewardAmount, log, where);
    read(from, "videoPlacements", s.videoPlacements, log, where);
}

} // namespace

const char* adKindName(AdKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

const char* adOutcomeName(AdOutcome outcome) {
    switch (outcome) {
    case AdOutcome::Finished: return "finished";
    case AdOutcome::Skipped: return "skipped";
    case AdOutcome::Failed: return "failed";
    }
    return "?";
}

AdSettings loadAdSettings(const std::string& path, Log& log) {
    AdSettings settings;
    const auto text = readTextFile(path);
    if (!text) {
        log.warning("Ad settings " + path + " not found; using the built-in defaults");
        return settings;
    }
    json root;
    try {
        root = json::parse(*text);
    } catch (const json::parse_error& e) {
        log.error("Ad settings " + path + " is not valid JSON (" + e.what() + "); using the built-in defaults");
        return settings;
    }
    if (root.contains("accounts")) readAccounts(root.at("accounts"), settings.accounts, log, path);
    if (root.contains("simulation")) readSimulation(root.at("simulation"), settings.simulation, log, path);
    return settings;
}

std::string defaultAdSettingsPath() { return std::string(SR_DATA_DIR) + "/ads.json"; }

} // namespace sr
