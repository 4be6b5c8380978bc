#pragma once
// The name-entry panel of the main menu. OK is clickable only for a name the
// backend takes as a display name (1 to 32 characters, not only blanks, no
// control or direction characters); confirming hands the shown text, cleaned
// to valid UTF-8, to the main menu and the backend; closing shrinks the
// window away.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/input_field_widget.h"
#include "platform/ui/text_widget.h"

namespace sr {

class ChangeNameHandler : public Behaviour {
    SR_CLASS(ChangeNameHandler)
public:
    static constexpr double kCloseSeconds = 0.25;

    Ref<TextWidget> InputText; // the field's display: what it holds is what is submitted
    Ref<InputFieldWidget> input;
    Ref<SceneObject> ChangeNamePannel;
    Ref<SceneObject> logo;
    Ref<ButtonWidget> Ok;

    void ValueChangeCheck();
    void SetNamePannel();
    void CloseNamePannel();
    // The name button's other half: the panel shown with its window at full size.
    void OpenNamePannel();

    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;
};

} // namespace sr
