#pragma once
// Every scene the game asks for, by the name it asks with.
namespace sr::scenes {

inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* WeaponSelection = "WeaponSelection";
inline constexpr const char* LevelSelection = "LevelSelection";
inline constexpr const char* Loading = "Loading";
inline constexpr const char* PlayScene = "PlayScene";
inline constexpr const char* Shop = "Shop";

} // namespace sr::scenes
