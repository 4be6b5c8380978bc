#include "frontend/scenario/core_commands.h"

#include "frontend/scenario/argument_checks.h"
#include "state/game_manager.h"

namespace sr {

namespace {

GameManager& gameManager() {
    if (auto* gm = GameManager::Instance.tryGet()) return *gm;
    throw ScenarioFailure{"no GameManager yet (boot first)"};
}

std::string prefValue(PreferenceStore& prefs, const std::string& key) {
    if (prefs.ints().count(key)) return std::to_string(prefs.getInt(key));
    if (prefs.strings().count(key)) return prefs.getString(key);
    return "(absent)";
}

} // namespace

void addStateCommands(ScenarioCommands& c) {
    c["level"] = {"level N", intInRange(1, kLevelCount, "a level"),
                  [](ScenarioContext&, const ScenarioLine& l) { gameManager().SelectedLevel = *asInt(l.words[0]); }};
    c["mode"] = {"mode N", intArgs(1),
                 [](ScenarioContext&, const ScenarioLine& l) { gameManager().currentMode = *asInt(l.words[0]); }};
    c["prefs-clear"] = {"prefs-clear", words(0, 0), [](ScenarioContext& ctx, const ScenarioLine&) {
                            ctx.engine.prefs().deleteAll();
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
                            expect(actual == wanted, "preference \"" + l.words[0] + "\" is \"" + actual +
                                                         "\", expected \"" + wanted + "\"");
                        }};
}

} // namespace sr
