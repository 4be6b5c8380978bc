/*
 * Adds scenario commands that press a button and check an object's scale, both finding their
 * object by a slash-separated path. Each command pairs a check of the line's words with an action
 * on the live engine. The actions index and convert the words without testing them again, so the
 * check has to pass first.
 */
#include "frontend/play_commands.h"

#include <cmath>
#include <sstream>

#include "platform/ui/button_widget.h"

namespace sr {

namespace {

SceneObject& objectAt(ScenarioContext& ctx, const std::string& path) {
    if (auto* object = findObjectAt(ctx.engine, path)) return *object;
    throw ScenarioFailure{"no object at \"" + path + "\""};
}

} // namespace

// The first part is looked up through the engine and each later one as a child of the object just
// found: "Panel/OK" finds Panel, then OK under it. A part that is not found ends the walk with
// null.
SceneObject* findObjectAt(const Engine& engine, const std::string& path) {
    std::istringstream parts(path);
    std::string part;
    std::getline(parts, part, '/');
    SceneObject* object = engine.findObject(part, true);
    while (object && std::getline(parts, part, '/')) object = object->findChild(part);
    return object;
}

void addPlayCommands(ScenarioCommands& c) {
    c["click"] = {"click OBJECT[/CHILD...]", [](const ScenarioLine& l) { return needWords(l, 1, 1); },
                  [](ScenarioContext& ctx, const ScenarioLine& l) {
                      auto& object = objectAt(ctx, l.words[0]);
                      auto* button = object.get<ButtonWidget>();
                      if (!button) throw ScenarioFailure{"\"" + l.words[0] + "\" is not a button"};
                      if (!object.activeInHierarchy()) throw ScenarioFailure{"\"" + l.words[0] + "\" is not shown"};
                      if (!button->click()) throw ScenarioFailure{"\"" + l.words[0] + "\" is not clickable"};
                  }};
    c["expect-scale"] = {"expect-scale OBJECT[/CHILD...] X",
                         [](const ScenarioLine& l) -> std::optional<std::string> {
                             if (auto r = needWords(l, 2, 2)) return r;
                             if (!asNumber(l.words[1])) return "expects a number, got \"" + l.words[1] + "\"";
                             return std::nullopt;
                         },
                         [](ScenarioContext& ctx, const ScenarioLine& l) {
                             // Only the x scale is compared; y and z may differ unnoticed.
                             const float actual = objectAt(ctx, l.words[0]).localScale().x;
                             // The tolerance absorbs float rounding: a scale of 0.1 held as a
                             // float is about 1.5e-9 away from the 0.1 read from the line.
                             if (std::fabs(actual - *asNumber(l.words[1])) > 1e-4)
                                 throw ScenarioFailure{"\"" + l.words[0] + "\" has scale " + formatNumber(actual)};
                         }};
}

} // namespace sr
