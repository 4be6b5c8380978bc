#include "platform/ui/input_field_widget.h"

namespace sr {

void InputFieldWidget::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    for (const auto& s : std::vector(listeners_))
        if (s.owner) s.listener(text_);
}

void InputFieldWidget::onValueChanged(Behaviour& owner, Listener listener) {
    listeners_.push_back({Ref<Behaviour>(owner), std::move(listener)});
}

void InputFieldWidget::inspect(Inspector& in) {
    in.field("text", text_);
    in.operation("type", std::function<void(const std::string&)>([this](const std::string& t) { setText(t); }));
}

} // namespace sr
