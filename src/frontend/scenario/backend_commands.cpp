/*
 * Adds the commands that wait for the backend and that start or stop the in-process server. Each
 * entry pairs a check, which parsing runs on the line, with an action that relies on it: the
 * actions convert their words without testing them again, so a limit loosened in a check reaches
 * the action directly. What goes wrong at run time leaves as a ScenarioFailure, which ends the
 * scenario at that line.
 */
#include "frontend/scenario/backend_commands.h"

#include <cmath>

#include "frontend/local_server/local_server.h"
#include "frontend/scenario/argument_checks.h"
#include "platform/backend/backend_idle.h"

namespace sr {

namespace {

constexpr double kDefaultIdleSeconds = 10.0;
constexpr long kMostRivals = 100000;

std::optional<std::string> checkSeconds(const ScenarioLine& l) {
    if (auto r = needWords(l, 0, 1)) return r;
    if (l.words.empty()) return std::nullopt;
    const auto v = asNumber(l.words[0]);
    // std::from_chars also reads "inf" and "nan" as numbers, and nan would slip past both
    // comparisons, so finiteness is tested apart. 600 is accepted, 0 is not.
    if (!v || !std::isfinite(*v) || *v <= 0 || *v > 600) return "expects seconds above 0 and up to 600";
    return std::nullopt;
}

std::optional<std::string> checkRivals(const ScenarioLine& l) {
    if (auto r = needWords(l, 0, 1)) return r;
    if (l.words.empty()) return std::nullopt;
    return intInRange(1, kMostRivals, "rival players")(l);
}

} // namespace

void addBackendCommands(ScenarioCommands& c) {
    c["backend-idle"] = {"backend-idle [SECONDS]", checkSeconds, [](ScenarioContext& ctx, const ScenarioLine& l) {
                             const double seconds = l.words.empty() ? kDefaultIdleSeconds : *asNumber(l.words[0]);
                             if (!runUntilBackendIdle(ctx.engine, seconds))
                                 throw ScenarioFailure{"the backend was still busy after " + formatNumber(seconds) + " s"};
                         }};
    c["server-start"] = {"server-start [RIVALS]", checkRivals,
                         [](ScenarioContext& ctx, const ScenarioLine& l) {
                             auto& server = ctx.engine.service<LocalServer>();
                             const auto store = server.freshStorePath();
                             try {
                                 // Rivals go into the store before the server starts on it.
                                 // Without an argument this step is skipped; a std::exception
                                 // thrown here becomes a failure that names the rivals as the
                                 // cause.
                                 if (!l.words.empty()) LocalServer::addRivals(store, std::stoi(l.words[0]));
                             } catch (const std::exception& e) {
                                 throw ScenarioFailure{std::string("the rivals could not be written: ") + e.what()};
                             }
                             if (!server.start(store)) throw ScenarioFailure{"the server did not start"};
                         }};
    c["server-stop"] = {"server-stop", words(0, 0),
                        [](ScenarioContext& ctx, const ScenarioLine&) {
                            auto& server = ctx.engine.service<LocalServer>();
                            if (!server.running()) throw ScenarioFailure{"no server is running"};
                            server.stop();
                        }};
}

} // namespace sr
