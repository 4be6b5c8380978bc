/*
 * Builds the play scene's canvas: the HUD, the intro slots, and the objective, pause, result and
 * video panels. buildPlayPanels runs one builder after another; each hangs its widgets under the
 * canvas, wires button presses to the controller or a panel's own handler by operation name, and
 * stores the panel in the controller's field for it. Widgets that other components of the scene
 * need go back to the scene builder in PanelWidgets. The layout runs once everything exists.
 */
#include "level/finish_pannel_handler.h"
#include "level/game_over_handler.h"
#include "level/hud_status.h"
#include "level/result_summary.h"
#include "level/pause_pannel_handler.h"
#include "level/replay_share.h"
#include "level/watch_video_handler.h"
#include "platform/core/engine.h"
#include "platform/present/components.h"
#include "platform/ui/text_widget.h"
#include "scenes/play_scene_parts.h"
#include "services/ads_manager.h"
#include "state/scene_names.h"

namespace sr {

namespace {

// Result panel buttons start shrunk away; the panel's handler pops them in.
SceneObject& poppingButton(Scene& scene, const std::string& name, SceneObject& parent, Behaviour& target,
                           const std::string& operation, const std::string& argument = {}) {
    // At zero scale a button stays invisible until something grows it, so each one made here has
    // to be stored in a field of its panel's handler.
    auto& button = addButton(scene, name, parent, target, operation, argument).object();
    button.setLocalScale(glm::vec3(0.0f));
    return button;
}

// Fills the objective half of the widgets, which the scene builder passes on to ObjectiveHandler.
// Order matters here: the window is created before anything else is put under the panel, and the
// title before the text, because the controller finds the text by its position among the children.
void buildObjectivePanel(Scene& scene, SceneObject& canvas, UIManager& controller, PanelWidgets& widgets) {
    auto& panel = overlayPanel(scene, "ObjectivePannel", canvas);
    auto& window = scene.create("ObjectiveWindow", &panel);
    scene.create("ObjectiveTitle", &window).add<TextWidget>().text = "OBJECTIVE";
    // The controller finds the text as the second child of the panel's first child.
    widgets.objectiveText = scene.create("ObjectiveText", &window).add<TextWidget>();
    widgets.okButton = addButton(scene, "OkButton", window, controller, "ObjectPannelOKBtnClick").object();
    // Hidden at the start, so the briefing cannot be confirmed until the button is made active
    // through the reference kept in widgets.
    widgets.okButton->setActive(false);
    controller.ObjectivePannel = panel;
}

// The panel's lines: what happened, and for a result what it earned.
void addSummary(Scene& scene, SceneObject& panel, const std::string& heading, bool failed) {
    addText(scene, "Heading", panel, heading);
    // One component serves both results: a failed panel gets the reason line and a completed one
    // the kills line, and the other reference stays unset. The earned and balance lines are common
    // to both.
    auto& summary = panel.add<ResultSummary>();
    if (failed) summary.reasonText = addText(scene, "Reason", panel);
    else summary.killsText = addText(scene, "Kills", panel);
    summary.earnedText = addText(scene, "Earned", panel);
    summary.balanceText = addText(scene, "Balance", panel);
}

// A result panel's share button: the level's replay to the share sheet.
void addShareButton(Scene& scene, SceneObject& panel) {
    // The panel carries its own ReplayShare as the button's target, so the controller takes no
    // part. This is a plain button, not a popping one: it has its full size from the start and
    // needs no field in the panel's handler.
    addButton(scene, "Share", panel, panel.add<ReplayShare>(), "ShareReplay");
}

void buildPausePanel(Scene& scene, SceneObject& canvas, UIManager& controller) {
    auto& panel = overlayPanel(scene, "PausePannel", canvas);
    addText(scene, "Heading", panel, "Paused");
    auto& handler = panel.add<PausePannelHandler>();
    handler.Resume = addButton(scene, "Resume", panel, controller, "OnGameResume").object();
    handler.Restart = addButton(scene, "Restart", panel, controller, "OnRestartLevel").object();
    // The last argument is the text handed to the operation, here the name of the scene to go to.
    handler.MainMenu = addButton(scene, "MainMenu", panel, controller, "OnMainMenuButtonClick", scenes::MainMenu).object();
    controller.PausePannel = panel;
}

// Builds the two result panels side by side in structure: summary lines, popping buttons, then the
// share button. Only the completed panel offers the next level.
void buildResultPanels(Scene& scene, SceneObject& canvas, UIManager& controller) {
    auto& complete = overlayPanel(scene, "LevelCompletePannel", canvas);
    auto& finish = complete.add<FinishPannelHandler>();
    addSummary(scene, complete, "Level complete", false);
    finish.next = poppingButton(scene, "nextButton", complete, controller, "OnNextLevel");
    finish.Restart = poppingButton(scene, "Restart", complete, controller, "OnRestartLevel");
    finish.MainMenu = poppingButton(scene, "MainMenu", complete, controller, "OnMainMenuButtonClick", scenes::MainMenu);
    addShareButton(scene, complete);
    controller.LevelCompletePannel = complete;
    // The controller and the panel's handler refer to the same button object, so a change made
    // through one is seen by the other.
    controller.nextButton = finish.next;

    auto& failed = overlayPanel(scene, "LevelFailedPannel", canvas);
    auto& over = failed.add<GameOverHandler>();
    addSummary(scene, failed, "Level failed", true);
    over.Restart = poppingButton(scene, "Restart", failed, controller, "OnRestartLevel");
    over.MainMenu = poppingButton(scene, "MainMenu", failed, controller, "OnMainMenuButtonClick", scenes::MainMenu);
    addShareButton(scene, failed);
    controller.LevelFailedPannel = failed;
}

// Both buttons call the panel's own handler, while the controller holds the success event. The
// advert listener is attached once, while the panel is built: if AdsManager has no instance by
// then, tryGet gives null and the event gets no listener here, so the manager has to exist before
// the play scene is built.
void buildWatchVideoPanel(Scene& scene, SceneObject& canvas, UIManager& controller) {
    auto& panel = overlayPanel(scene, "WatchVideoPannel", canvas);
    auto& offer = panel.add<WatchVideoHandler>();
    auto& window = scene.create("WatchVideoWindow", &panel);
    offer.WatchVideoBtn = addButton(scene, "WatchVideoBtn", window, offer, "WatchVideo").object();
    offer.NoThanksBtn = addButton(scene, "NoThanksBtn", window, offer, "NoThanksBtnClicked").object();
    offer.WatchVideoPannel = panel;
    controller.WatchVideoPannel = panel;
    // Watching pays through the rewarded advert.
    if (auto* ads = AdsManager::instance.tryGet()) controller.OnWatchVideoSuccessfully.add(*ads, "ShowRewardedAd");
}

// Fills the other half of the widgets: the scene builder gives timerText to the Timer and
// enemyTotal to the EnemyHandler. The remaining lines belong to HudStatus, which sits on the hud
// object itself.
void buildHud(Scene& scene, SceneObject& canvas, UIManager& controller, PanelWidgets& widgets) {
    auto& hud = hiddenPanel(scene, "hud", canvas);
    hud.add<HudFlags>();
    widgets.timerText = scene.create("timerText", &hud).add<TextWidget>();
    // Campaign mode writes the level's kill target here; sniper mode leaves it empty.
    widgets.enemyTotal = scene.create("total", &hud).add<TextWidget>();
    addText(scene, "timeLabel", hud, "Time left");
    auto& status = hud.add<HudStatus>();
    status.zombiesLeft = addText(scene, "zombiesLeft", hud);
    status.notice = addText(scene, "fireNotice", hud);
    addButton(scene, "PauseButton", hud, controller, "PauseButton");
    controller.hud = hud;
    controller.cf = hiddenPanel(scene, "cf", canvas); // the crosshair
    // A child of the canvas, not of the hud, so hiding the hud leaves the fire control as it was.
    // It has no click target yet, because the weapons it fires are bound to it only after the
    // panels are built.
    controller.fireRef = scene.create("fireRef", &canvas);
    controller.fireRef->add<ButtonWidget>(); // bound to the weapon by the scene builder
}

void buildIntro(Scene& scene, SceneObject& canvas, UIManager& controller) {
    auto& intro = scene.create("intro", &canvas);
    // Pointers to the controller's ten separate fields let one loop fill them. Index n takes the
    // object named n + 1, so index 9 fills intro10, which must exist before the skip button is
    // hung on it below.
    std::vector<Ref<SceneObject>*> slots = {&controller.intro1, &controller.intro2, &controller.intro3,
                                            &controller.intro4, &controller.intro5, &controller.intro6,
                                            &controller.intro7, &controller.intro8, &controller.intro9,
                                            &controller.intro10};
    for (std::size_t n = 0; n < slots.size(); ++n)
        *slots[n] = scene.create("intro" + std::to_string(n + 1), &intro);
    addButton(scene, "SkipButton", *controller.intro10, controller, "Skip");
}

} // namespace

PanelWidgets buildPlayPanels(Scene& scene, UIManager& controller) {
    PanelWidgets widgets;
    auto& canvas = scene.create("PlayCanvas");
    buildHud(scene, canvas, controller, widgets);
    buildIntro(scene, canvas, controller);
    buildObjectivePanel(scene, canvas, controller, widgets);
    buildPausePanel(scene, canvas, controller);
    buildResultPanels(scene, canvas, controller);
    buildWatchVideoPanel(scene, canvas, controller);
    // These three are created without widgets and have no entry in the layout table; the
    // controller just receives their references.
    controller.AchivementPannel = hiddenPanel(scene, "AchivementPannel", canvas);
    controller.InventoryPannel = hiddenPanel(scene, "InventoryPannel", canvas);
    controller.card = hiddenPanel(scene, "card", canvas);
    // Paths such as intro/intro10/SkipButton are looked up by object name, so renaming an object
    // above means changing its path in the layout table too.
    layOutPlayCanvas(canvas);
    return widgets;
}

} // namespace sr
