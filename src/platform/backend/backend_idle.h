#pragma once
// Running frames until the backend has nothing queued, in flight or waiting
// for the main thread. Each round waits until every call sent so far is
// answered, then runs one frame to hand the replies over, so the frames this
// takes depend only on what was asked, never on how fast the server was.
namespace sr {

class Engine;

// False when calls are still unanswered after seconds of real time.
bool runUntilBackendIdle(Engine& engine, double seconds);

} // namespace sr
