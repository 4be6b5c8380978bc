#include "menus/change_name_handler.h"

#include "menus/main_menu_handler.h"
#include "menus/menu_parts.h"
#include "platform/core/engine.h"
#include "platform/text/text.h"
#include "platform/ui/tween.h"
#include "services/backend/backend_seam.h"
#include "sr_wire/display_name.h"
#include "state/pref_keys.h"
#include "state/progress.h"

namespace sr {

namespace {

// Typed text as it would be stored: bytes that are not UTF-8 become U+FFFD.
std::string cleaned(const std::string& typed) {
    bool replaced = false;
    return toValidUtf8(typed, replaced);
}

// One rule for a name here and on the server, so a confirmed name is never
// one the leaderboard refuses.
bool acceptable(const std::string& name) { return sr_wire::isValidDisplayName(name); }

} // namespace

void ChangeNameHandler::onBeforeFirstFrame() {
    input->onValueChanged(*this, [this](const std::string&) { ValueChangeCheck(); });
}

void ChangeNameHandler::ValueChangeCheck() { Ok->clickable = acceptable(cleaned(input->text())); }

void ChangeNameHandler::SetNamePannel() {
    const std::string name = cleaned(InputText->text);
    if (!acceptable(name)) return;
    auto& menu = MainMenuHandler::Instance.get();
    menu.UpdatePlayerName(name);
    ChangeNamePannel->setActive(false);
    logo->setActive(true);
    engine().prefs().setString(prefkeys::setPlayerName, "yes");
    saveProgress(engine().prefs(), *menu.Gdata);
    sendGameDataToBackend();
}

void ChangeNameHandler::CloseNamePannel() {
    auto& window = firstChild(*ChangeNamePannel, "ChangeNamePannel");
    Ref<SceneObject> panel = ChangeNamePannel;
    tweenScale(window, 0.0f, kCloseSeconds, Ease::InOutBack, TweenClock::Scaled, [panel] { panel->setActive(false); });
}

// A close still shrinking the window would otherwise hide the panel just reopened.
void ChangeNameHandler::OpenNamePannel() {
    auto& window = firstChild(*ChangeNamePannel, "ChangeNamePannel");
    stopTweens(window);
    window.setLocalScale(glm::vec3(1.0f));
    ChangeNamePannel->setActive(true);
}

void ChangeNameHandler::inspect(Inspector& in) {
    in.field("ChangeNamePannel", ChangeNamePannel);
    in.field("logo", logo);
    in.operation("ValueChangeCheck", [this] { ValueChangeCheck(); });
    in.operation("SetNamePannel", [this] { SetNamePannel(); });
    in.operation("CloseNamePannel", [this] { CloseNamePannel(); });
    in.operation("OpenNamePannel", [this] { OpenNamePannel(); });
}

} // namespace sr
