#pragma once
// The main menu's leaderboard: a window of ranked rows in a scroll view, over
// the background the menu's leaderboard button shows.
namespace sr {

class MainMenuHandler;
class Scene;
class SceneObject;

void buildLeaderboardPanel(Scene& scene, SceneObject& background, SceneObject& window, MainMenuHandler& menu);

} // namespace sr
