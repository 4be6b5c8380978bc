#include "level/objective_handler.h"

#include "platform/core/engine.h"
#include "state/game_manager.h"

namespace sr {

Ref<ObjectiveHandler> ObjectiveHandler::Instance;

void ObjectiveHandler::onCreated() {
    if (!Instance) Instance = *this;
}

const std::string& ObjectiveHandler::currentObjective() const {
    const int level = GameManager::Instance->SelectedLevel;
    if (level < 1 || static_cast<std::size_t>(level) > ObjectiveDescriptions.size())
        throw MissingReference("objective for level " + std::to_string(level) + " on \"" + object().name() + "\"");
    return ObjectiveDescriptions[static_cast<std::size_t>(level - 1)];
}

void ObjectiveHandler::showObjective() {
    OkButton->setActive(true);
    _text->text = currentObjective();
}

void ObjectiveHandler::WriteText(const std::string& msg) {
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
