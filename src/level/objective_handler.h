#pragma once
// Writes the chosen level's objective into the briefing panel and stops the
// world until the panel's OK button.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text_widget.h"

namespace sr {

class ObjectiveHandler : public Behaviour {
    SR_CLASS(ObjectiveHandler)
public:
    std::vector<std::string> ObjectiveDescriptions; // index = level number - 1
    Ref<TextWidget> ObjDesText;
    Ref<TextWidget> _text;
    float letterPause = 0.0f;
    Ref<SceneObject> OkButton;
    std::string message;
    static Ref<ObjectiveHandler> Instance;

    void WriteText(const std::string& msg);
    // The objective of the chosen level.
    const std::string& currentObjective() const;

    void onCreated() override;
    void onFrame() override;
    void inspect(Inspector& in) override;

private:
    void showObjective();
};

} // namespace sr
