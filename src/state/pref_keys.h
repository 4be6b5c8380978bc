#pragma once
// Preference store keys. Keys are case-sensitive: "setPlayerName" (string) and
// "SetPlayerName" (int) are two different keys.
namespace sr::prefkeys {

inline constexpr const char* Score = "score";                    // int: coin balance
inline constexpr const char* WeaponSelected = "WeaponSelected";  // int: chosen weapon 0..4
inline constexpr const char* Sniper = "sniper";                  // int: weapon 0 owned
inline constexpr const char* ArctSniper = "ArctSniper";          // int: weapons 1..4 owned
inline constexpr const char* Armorlite = "Armorlite";
inline constexpr const char* DMR50 = "DMR50";
inline constexpr const char* TimberWare = "TimberWare";
inline constexpr const char* PlayerName = "PlayerName";          // string
inline constexpr const char* setPlayerName = "setPlayerName";    // string: "yes" once confirmed
inline constexpr const char* SetPlayerName = "SetPlayerName";    // int: push display name after login
inline constexpr const char* SoundsSettings = "sounds_settings_key"; // string: "True" / "False"
inline constexpr const char* GameData = "GameData";              // string: JSON of the progress record
inline constexpr const char* InAppPurchasesData = "InAppPurchasesData"; // string: JSON of purchase flags
// The player's choice, set in the window's settings: 0 turns the slow-motion
// bullet off, so the last head shot finishes as a body shot does.
inline constexpr const char* KillCam = "window.killCam";        // int: 1 (absent) always, 0 off

} // namespace sr::prefkeys
