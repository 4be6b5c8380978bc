#pragma once
// Ad settings: the game's ad account ids and how the simulated ad network
// behaves (load delay, fill, outcomes, advert length). Read from
// data/ads.json; a missing or unparsable file is logged and the defaults hold.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sr {

class Log;

enum class AdKind { Banner, Interstitial, Rewarded, Video };
inline constexpr std::size_t kAdKinds = 4;
const char* adKindName(AdKind kind);

enum class AdOutcome { Finished, Skipped, Failed };
const char* adOutcomeName(AdOutcome outcome);

// Whether the next loads of a kind get an advert, and the message when not.
struct AdFill {
    bool loaded = true;
    std::string message = "No fill";
};

struct AdAccounts {
    std::string androidID = "3816402";
    std::string iOSID = "3816403";
    std::string appId = "sr-display-app-5502";
    std::string bannerID = "sr-display-banner-5502";
    std::string interstitialID = "sr-display-interstitial-5502";
    std::string rewardedVideoID = "sr-display-rewarded-5502";
    std::string nativeBannerID = "sr-display-native-5502";
};

struct AdSimulation {
    int loadFrames = 3;        // frames from a load request to its event
    double showSeconds = 5.0;  // unscaled seconds a full-screen advert stays on screen
    std::array<AdFill, kAdKinds> fill{};
    AdOutcome rewardedOutcome = AdOutcome::Finished;
    AdOutcome videoOutcome = AdOutcome::Finished;
    std::string showFailureMessage = "The advert could not be shown";
    std::string rewardType = "coins";
    double rewardAmount = 10.0;
    std::vector<std::string> videoPlacements{"video", "rewardedVideo"};

    AdFill& fillOf(AdKind kind) { return fill[static_cast<std::size_t>(kind)]; }
    const AdFill& fillOf(AdKind kind) const { return fill[static_cast<std::size_t>(kind)]; }
};

struct AdSettings {
    AdAccounts accounts;
    AdSimulation simulation;
};

// Absent keys keep their defaults; a key of the wrong type or out of its
// bounds is logged, naming the file and its place, and keeps its default.
AdSettings loadAdSettings(const std::string& path, Log& log);
AdSettings parseAdSettings(const std::string& text, Log& log, const std::string& file);
// The same reading, each problem handed to report instead, with whether it
// costs the whole file (the built-in defaults) or one setting.
using AdSettingsReport = std::function<void(const std::string& problem, bool wholeFile)>;
AdSettings readAdSettings(const std::string& text, const std::string& file, const AdSettingsReport& report);
// The first problem of the ads file at path, worded as the loader logs it
// without what the game then does; none when the file holds.
std::optional<std::string> adSettingsProblem(const std::string& path);
// ads.json of the running engine's data directory.
std::string defaultAdSettingsPath();

} // namespace sr
