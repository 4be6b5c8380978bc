/*
 * Turns the engine's object list into JSON and prints it for the dump command. Destroyed objects
 * are left out, while inactive ones stay and are told apart by their two active flags. Field
 * values pass through the same Inspector and formatField as in expect-field, so a dumped value
 * reads the way that command compares it.
 */
#include "frontend/scenario/dump.h"

#include <cstdio>

#include "frontend/scenario/argument_checks.h"

namespace sr {

namespace {
// Values are stored as formatField's text under the field's name, so of two fields with one name
// the later stays. The enabled flag that fieldOf supplies appears here only when the component
// lists it itself.
nlohmann::json fieldsOf(Inspectable& inspectable) {
    Inspector inspector;
    inspectable.inspect(inspector);
    auto fields = nlohmann::json::object();
    for (const auto& f : inspector.fields()) fields[f.name] = formatField(f.slot);
    return fields;
}
} // namespace

nlohmann::json dumpScenes(Engine& engine) {
    auto objects = nlohmann::json::array();
    for (const auto& object : engine.objects()) {
        if (object->isDestroyed()) continue;
        const auto p = object->position();
        auto components = nlohmann::json::array();
        for (const auto& c : object->components())
            components.push_back({{"class", c->className()}, {"fields", fieldsOf(*c)}});
        // A missing scene or parent becomes an empty string, so the keys are the same for every
        // object.
        objects.push_back({{"name", object->name()},
                           {"tag", object->tag()},
                           {"scene", object->scene() ? object->scene()->name() : ""},
                           {"parent", object->parent() ? object->parent()->name() : ""},
                           {"active", object->activeSelf()},
                           {"activeInHierarchy", object->activeInHierarchy()},
                           {"position", {p.x, p.y, p.z}},
                           {"components", components}});
    }
    return {{"scene", engine.activeSceneName()},
            {"frame", engine.clock().frameCount()},
            {"time", engine.clock().time()},
            {"timeScale", engine.clock().timeScale()},
            {"objects", objects}};
}

void addDumpCommands(ScenarioCommands& commands) {
    commands["dump"] = {"dump", words(0, 0),
                        [](ScenarioContext& ctx, const ScenarioLine&) {
                            std::printf("%s\n", dumpScenes(ctx.engine).dump(2).c_str());
                        }};
}

} // namespace sr
