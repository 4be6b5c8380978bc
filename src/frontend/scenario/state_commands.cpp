/*
 * Registers the commands that set up the wall date, level, mode and preferences, and the one that
 * reads a preference back. Level and mode are written straight to the GameManager, while the date
 * and the preferences go through the engine. Where a run function unwraps an optional, it relies
 * on the check in the same entry having accepted the word.
 */
#include "frontend/scenario/core_commands.h"

#include <chrono>
#include <cstdio>

#include "frontend/scenario/argument_checks.h"
#include "platform/core/wall_date.h"
#include "state/game_manager.h"

namespace sr {

namespace {

// Turns a missing instance into a scenario failure, so level and mode cannot be used before a
// GameManager exists.
GameManager& gameManager() {
    if (auto* gm = GameManager::Instance.tryGet()) return *gm;
    throw ScenarioFailure{"no GameManager yet (boot first)"};
}

// Gives both kinds of preference as text so that one comparison serves them. A key held as a
// number wins over the same key held as a string, and "(absent)" is what a scenario writes to
// expect no such key.
std::string prefValue(PreferenceStore& prefs, const std::string& key) {
    if (prefs.ints().count(key)) return std::to_string(prefs.getInt(key));
    if (prefs.strings().count(key)) return prefs.getString(key);
    return "(absent)";
}

// Noon UTC of a YYYY-MM-DD day that exists, Unix seconds.
std::optional<std::int64_t> noonOf(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char end = 0;
    // The length test refuses unpadded dates such as 2027-1-6. The trailing %c catches leftover
    // characters: exactly three conversions means that nothing followed the day.
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &end) != 3) return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                          std::chrono::day(static_cast<unsigned>(d))};
    // Drops days the calendar lacks, such as 2027-02-30, which the pattern alone lets through.
    if (!day.ok()) return std::nullopt;
    // Whole days since 1970-01-01, turned into seconds, plus twelve hours: 1970-01-02 gives 86400
    // + 43200 = 129600.
    return std::chrono::sys_days(day).time_since_epoch().count() * 86400LL + 12 * 3600;
}

} // namespace

void addStateCommands(ScenarioCommands& c) {
    c["wall-date"] = {"wall-date YYYY-MM-DD",
                      [](const ScenarioLine& l) -> std::optional<std::string> {
                          if (auto r = needWords(l, 1, 1)) return r;
                          if (!noonOf(l.words[0])) return "expects a day such as 2027-01-06, got \"" + l.words[0] + "\"";
                          return std::nullopt;
                      },
                      [](ScenarioContext& ctx, const ScenarioLine& l) {
                          ctx.engine.service<WallDate>().fix(*noonOf(l.words[0]));
                      }};
    // The level is held to 1 through kLevelCount, while the check for mode below is given no
    // range.
    c["level"] = {"level N", intInRange(1, kLevelCount, "a level"),
                  [](ScenarioContext&, const ScenarioLine& l) { gameManager().SelectedLevel = *asInt(l.words[0]); }};
    c["mode"] = {"mode N", intArgs(1),
                 [](ScenarioContext&, const ScenarioLine& l) { gameManager().currentMode = *asInt(l.words[0]); }};
    c["prefs-clear"] = {"prefs-clear", words(0, 0), [](ScenarioContext& ctx, const ScenarioLine&) {
                            ctx.engine.prefs().deleteAll();
                            // Flushed at once, unlike the changes made by pref-int and
                            // pref-string, which leave that to others.
                            ctx.engine.prefs().flush();
                        }};
    c["pref-int"] = {"pref-int KEY N", [](const ScenarioLine& l) -> std::optional<std::string> {
                         if (auto r = needWords(l, 2, 2)) return r;
                         if (!asInt(l.words[1])) return "expects a whole number, got \"" + l.words[1] + "\"";
                         return std::nullopt;
                     },
                     [](ScenarioContext& ctx, const ScenarioLine& l) {
                         ctx.engine.prefs().setInt(l.words[0], *asInt(l.words[1]));
                     }};
    c["pref-string"] = {"pref-string KEY TEXT", words(1, 1000), [](ScenarioContext& ctx, const ScenarioLine& l) {
                            ctx.engine.prefs().setString(l.words[0], l.restAfter(1));
                        }};
    c["expect-pref"] = {"expect-pref KEY VALUE|\"TEXT\"", textAfter(1), [](ScenarioContext& ctx, const ScenarioLine& l) {
                            const auto actual = prefValue(ctx.engine.prefs(), l.words[0]);
                            const auto wanted = textValue(l.restAfter(1));
                            // Compared as text, so a stored number 5 matches "5" but not "05".
                            expect(actual == wanted, "preference \"" + l.words[0] + "\" is \"" + actual +
                                                         "\", expected \"" + wanted + "\"");
                        }};
}

} // namespace sr
