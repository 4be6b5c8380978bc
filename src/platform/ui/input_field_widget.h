#pragma once
// A text entry box. Every change of its text tells the listeners the new text;
// a listener whose owner has been destroyed is skipped.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/widget.h"

namespace sr {

class InputFieldWidget : public Widget {
    SR_CLASS(InputFieldWidget)
public:
    using Listener = std::function<void(const std::string&)>;

    const std::string& text() const { return text_; }
    // As if typed: listeners hear of it when the text differs.
    void setText(const std::string& text);
    void onValueChanged(Behaviour& owner, Listener listener);

    void inspect(Inspector& in) override;

private:
    struct Subscription {
        Ref<Behaviour> owner;
        Listener listener;
    };
    std::string text_;
    std::vector<Subscription> listeners_;
};

} // namespace sr
