#pragma once
// A text entry box. Every change of its text tells the listeners the new text;
// a listener whose owner has been destroyed is skipped. Its text component
// shows what it holds, mirrored on every change; its placeholder, a widget of
// its own, is shown only while the box is empty.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/text_widget.h"
#include "platform/ui/widget.h"

namespace sr {

class InputFieldWidget : public Widget {
    SR_CLASS(InputFieldWidget)
public:
    using Listener = std::function<void(const std::string&)>;

    Ref<TextWidget> textComponent;
    Ref<SceneObject> placeholder;

    const std::string& text() const { return text_; }
    // As if typed: the display follows, and listeners hear of it when the text differs.
    void setText(const std::string& text);
    void onValueChanged(Behaviour& owner, Listener listener);

    void inspect(Inspector& in) override;

private:
    struct Subscription {
        Ref<Behaviour> owner;
        Listener listener;
    };
    void showText();

    std::string text_;
    std::vector<Subscription> listeners_;
};

} // namespace sr
