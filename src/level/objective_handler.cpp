/*
 * Looks up the chosen level's objective and shows it with the OK button. WriteText also stops the
 * world, and the level controller's ObjectPannelOKBtnClick starts it again.
 */
#include "level/objective_handler.h"

#include "platform/core/engine.h"
#include "state/chosen_level.h"

namespace sr {

Ref<ObjectiveHandler> ObjectiveHandler::Instance;

void ObjectiveHandler::onCreated() {
    // The first copy keeps the registration; a later one leaves it alone.
    if (!Instance) Instance = *this;
}

const std::string& ObjectiveHandler::currentObjective() const {
    const auto* objective = chosenEntry(ObjectiveDescriptions);
    if (!objective)
        throw MissingReference("objective for level " + std::to_string(chosenLevel()) + " on \"" + object().name() + "\"");
    return *objective;
}

void ObjectiveHandler::showObjective() {
    OkButton->setActive(true);
    _text->text = currentObjective();
}

void ObjectiveHandler::WriteText(const std::string& msg) {
    // Copied before the clear below: OnObjectivePannelShow passes a reference to a widget's own
    // string, which may be the very one being cleared.
    message = msg;
    _text->text.clear();
    showObjective();
    engine().clock().setTimeScale(0.0);
}

void ObjectiveHandler::onFrame() {
    if (engine().input().buttonDown("Fire1")) showObjective();
}

void ObjectiveHandler::inspect(Inspector& in) {
    in.field("letterPause", letterPause);
    in.field("OkButton", OkButton);
    in.field("message", message);
    in.operation("WriteText",
                 std::function<void(const std::string&)>([this](const std::string& m) { WriteText(m); }));
}

} // namespace sr
