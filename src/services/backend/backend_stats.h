#pragma once
// The names of the stored data and of the statistic, as keys on the service
// and in the preference store.
namespace sr {

enum class BackendStats { GameData = 0, InAppPurchasesData = 1, TotalScore = 2 };

inline const char* backendStatName(BackendStats stat) {
    switch (stat) {
    case BackendStats::GameData: return "GameData";
    case BackendStats::InAppPurchasesData: return "InAppPurchasesData";
    case BackendStats::TotalScore: return "TotalScore";
    }
    return "";
}

} // namespace sr
