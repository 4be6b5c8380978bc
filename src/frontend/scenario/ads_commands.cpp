/*
 * Registers the scenario commands that script the simulated ad network and test what it shows.
 * Each entry joins a usage text, a check of the line's words and the action. The two commands that
 * script results write into the network's simulation settings, and the other two look at the live
 * banner or the network's state and throw ScenarioFailure when it is not as needed. The actions
 * use the looked-up names without testing them, so a line must pass its check before it runs.
 */
#include "frontend/scenario/ads_commands.h"

#include <optional>

#include "frontend/scenario/argument_checks.h"
#include "platform/ads/ad_network.h"
#include "services/ads_manager.h"

namespace sr {

namespace {

// Compares with the network's own names, so scripts and adKindName() cannot drift apart. A new
// kind must be added to this list to be accepted.
std::optional<AdKind> kindNamed(const std::string& word) {
    for (auto kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::Video})
        if (word == adKindName(kind)) return kind;
    return std::nullopt;
}

std::optional<AdOutcome> outcomeNamed(const std::string& word) {
    for (auto outcome : {AdOutcome::Finished, AdOutcome::Skipped, AdOutcome::Failed})
        if (word == adOutcomeName(outcome)) return outcome;
    return std::nullopt;
}

// Reads the first word without testing that there is one, so call needWords() before it.
std::optional<std::string> checkKind(const ScenarioLine& l) {
    if (!kindNamed(l.words[0])) return "expects banner, interstitial, rewarded or video, got \"" + l.words[0] + "\"";
    return std::nullopt;
}

// Returns a reference into the network's settings; a copy would lose what the commands change.
AdSimulation& simulation(ScenarioContext& ctx) { return ctx.engine.service<AdNetwork>().settings().simulation; }

} // namespace

void addAdsCommands(ScenarioCommands& c) {
    c["ad-fill"] = {"ad-fill banner|interstitial|rewarded|video loaded|failed [MESSAGE]",
                    [](const ScenarioLine& l) -> std::optional<std::string> {
                        // The high upper limit lets MESSAGE run to many words.
                        if (auto r = needWords(l, 2, 1000)) return r;
                        if (auto r = checkKind(l)) return r;
                        if (l.words[1] != "loaded" && l.words[1] != "failed") return "expects loaded or failed";
                        return std::nullopt;
                    },
                    [](ScenarioContext& ctx, const ScenarioLine& l) {
                        // "ad-fill banner failed no stock today" sets the banner's loaded to false
                        // and its message to "no stock today".
                        auto& fill = simulation(ctx).fillOf(*kindNamed(l.words[0]));
                        fill.loaded = l.words[1] == "loaded";
                        // Without a MESSAGE the one set earlier stays.
                        if (!l.restAfter(2).empty()) fill.message = l.restAfter(2);
                    }};
    c["ad-outcome"] = {"ad-outcome rewarded|video finished|skipped|failed",
                       [](const ScenarioLine& l) -> std::optional<std::string> {
                           if (auto r = needWords(l, 2, 2)) return r;
                           // Only these two kinds have an outcome field to set, so the general
                           // kind check would let too much through.
                           if (l.words[0] != "rewarded" && l.words[0] != "video") return "expects rewarded or video";
                           if (!outcomeNamed(l.words[1])) return "expects finished, skipped or failed";
                           return std::nullopt;
                       },
                       [](ScenarioContext& ctx, const ScenarioLine& l) {
                           // The check has left two possible words, so whatever is not rewarded is
                           // video.
                           auto& sim = simulation(ctx);
                           (l.words[0] == "rewarded" ? sim.rewardedOutcome : sim.videoOutcome) =
                               *outcomeNamed(l.words[1]);
                       }};
    c["ad-click-banner"] = {"ad-click-banner", words(0, 0),
                            [](ScenarioContext& ctx, const ScenarioLine&) {
                                // The manager, its banner and the banner being on screen are
                                // tested in that order, as each test needs the one before.
                                auto* ads = AdsManager::instance.tryGet();
                                if (!ads || !ads->bannerView || !ads->bannerView->isShowing())
                                    throw ScenarioFailure{"no banner on screen to tap"};
                                ads->bannerView->click();
                                // Runs one frame after the tap, before the action ends.
                                ctx.frames(1);
                            }};
    c["expect-ad-showing"] = {"expect-ad-showing banner|interstitial|rewarded|video true|false",
                              [](const ScenarioLine& l) -> std::optional<std::string> {
                                  if (auto r = needWords(l, 2, 2)) return r;
                                  if (auto r = checkKind(l)) return r;
                                  if (l.words[1] != "true" && l.words[1] != "false") return "expects true or false";
                                  return std::nullopt;
                              },
                              [](ScenarioContext& ctx, const ScenarioLine& l) {
                                  // With no banner up, "expect-ad-showing banner true" fails with
                                  // "a banner advert is not on screen"; with false it passes.
                                  const bool showing = ctx.engine.service<AdNetwork>().isShowing(*kindNamed(l.words[0]));
                                  if (showing != (l.words[1] == "true"))
                                      throw ScenarioFailure{std::string("a ") + l.words[0] + " advert is " +
                                                            (showing ? "on screen" : "not on screen")};
                              }};
}

} // namespace sr
