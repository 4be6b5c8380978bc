#pragma once
// A weekly challenge's score goes to the server with the replay that gives
// it, once the replay is written; the server re-runs the replay before its
// weekly board shows the score. Offline, or refused, it stays on this device.
#include <string>

namespace sr {

class Engine;

void sendChallengeScore(Engine& engine, const std::string& week, const std::string& replayFile);

} // namespace sr
