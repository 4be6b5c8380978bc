/*
 * Creates child objects for screens and attaches the widget or switch each one needs. addButton
 * builds on addControl and overlayPanel on hiddenPanel. Clicks are bound by operation name, so the
 * strings passed here must match names the target offers.
 */
#include "scenes/widgets.h"

#include "platform/present/components.h"
#include "platform/ui/object_switch.h"

namespace sr {

ButtonWidget& addControl(Scene& scene, const std::string& name, SceneObject& parent) {
    return scene.create(name, &parent).add<ButtonWidget>();
}

ButtonWidget& addButton(Scene& scene, const std::string& name, SceneObject& parent, Behaviour& target,
                        const std::string& operation, const std::string& argument) {
    auto& button = addControl(scene, name, parent);
    button.onClick.add(target, operation, argument);
    return button;
}

TextWidget& addText(Scene& scene, const std::string& name, SceneObject& parent, const std::string& text) {
    auto& widget = scene.create(name, &parent).add<TextWidget>();
    widget.text = text;
    return widget;
}

SceneObject& hiddenPanel(Scene& scene, const std::string& name, SceneObject& parent) {
    auto& panel = scene.create(name, &parent);
    panel.setActive(false);
    return panel;
}

SceneObject& overlayPanel(Scene& scene, const std::string& name, SceneObject& parent) {
    auto& panel = hiddenPanel(scene, name, parent);
    panel.add<OverlayPanel>();
    return panel;
}

void bindShow(ButtonWidget& button, SceneObject& object, bool show) {
    auto* toggle = object.get<ObjectSwitch>();
    // An object shown by one button and hidden by another keeps a single ObjectSwitch, because the
    // existing one is looked up before one is added.
    if (!toggle) toggle = &object.add<ObjectSwitch>();
    button.onClick.add(*toggle, show ? "Show" : "Hide");
}

} // namespace sr
