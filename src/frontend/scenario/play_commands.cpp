/*
 * Registers one command that presses a button and one that checks an object's scale, both finding
 * the object by its path and failing the scenario with a message that says why.
 */
#include "frontend/scenario/play_commands.h"

#include <cmath>

#include "frontend/scenario/argument_checks.h"
#include "platform/ui/button_widget.h"

namespace sr {

void addPlayCommands(ScenarioCommands& c) {
    c["click"] = {"click OBJECT[/CHILD...]", words(1, 1),
                  [](ScenarioContext& ctx, const ScenarioLine& l) {
                      auto& object = ctx.object(l.words[0]);
                      auto* button = object.get<ButtonWidget>();
                      if (!button) throw ScenarioFailure{"\"" + l.words[0] + "\" is not a button"};
                      // Tested before the press, so a hidden button is reported as not shown and
                      // its click() is never called. A false from click() is the last of the three
                      // failures.
                      if (!object.activeInHierarchy()) throw ScenarioFailure{"\"" + l.words[0] + "\" is not shown"};
                      if (!button->click()) throw ScenarioFailure{"\"" + l.words[0] + "\" is not clickable"};
                  }};
    c["expect-scale"] = {"expect-scale OBJECT[/CHILD...] X",
                         [](const ScenarioLine& l) { return endsInNumber(l, 2, "a number"); },
                         [](ScenarioContext& ctx, const ScenarioLine& l) {
                             const float actual = ctx.object(l.words[0]).localScale().x;
                             // Only x is compared, within 0.0001 to absorb float rounding: for a
                             // wanted 1, 1.00005 passes and 1.001 fails.
                             if (std::fabs(actual - *asNumber(l.words[1])) > 1e-4)
                                 throw ScenarioFailure{"\"" + l.words[0] + "\" has scale " + formatNumber(actual)};
                         }};
}

} // namespace sr
