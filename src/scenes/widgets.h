#pragma once
// Authoring helpers for screens: buttons bound to operations, texts, panels.
// Objects are named after the fields that refer to them.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/text_widget.h"

namespace sr {

// A button without bindings yet.
ButtonWidget& addControl(Scene& scene, const std::string& name, SceneObject& parent);
// A button clicking the target's operation.
ButtonWidget& addButton(Scene& scene, const std::string& name, SceneObject& parent, Behaviour& target,
                        const std::string& operation, const std::string& argument = {});
TextWidget& addText(Scene& scene, const std::string& name, SceneObject& parent, const std::string& text = {});
// A panel authored hidden.
SceneObject& hiddenPanel(Scene& scene, const std::string& name, SceneObject& parent);
// A panel authored hidden that, once shown, stands over the screen and takes its clicks.
SceneObject& overlayPanel(Scene& scene, const std::string& name, SceneObject& parent);
// A control's extra step of showing or hiding an object.
void bindShow(ButtonWidget& button, SceneObject& object, bool show = true);

} // namespace sr
