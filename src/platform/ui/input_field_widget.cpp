/*
 * Stores the entered text, mirrors it to the text component and placeholder, then tells the
 * listeners. Setting the text it already holds does nothing, so a listener that writes back the
 * value it received does not recurse.
 */
#include "platform/ui/input_field_widget.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/replay/replay.h"

namespace sr {

void InputFieldWidget::setText(const std::string& text) {
    if (text == text_) return;
    ReportedInput input(object().engine(), {0, InputKind::Type, replayTarget(object()), 0, {}, text});
    text_ = text;
    showText();
    // Walks a copy, because a listener may subscribe another and reallocate listeners_ during the
    // loop.
    for (const auto& s : std::vector(listeners_))
        if (s.owner) s.listener(text_);
}

void InputFieldWidget::showText() {
    if (auto* shown = textComponent.tryGet()) shown->text = text_;
    if (auto* hint = placeholder.tryGet()) hint->setActive(text_.empty());
}

void InputFieldWidget::onValueChanged(Behaviour& owner, Listener listener) {
    listeners_.push_back({Ref<Behaviour>(owner), std::move(listener)});
}

void InputFieldWidget::inspect(Inspector& in) {
    in.field("text", text_);
    in.field("placeholder", placeholder);
    in.operation("type", std::function<void(const std::string&)>([this](const std::string& t) { setText(t); }));
}

} // namespace sr
