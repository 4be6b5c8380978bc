#pragma once
// Opening levels in the progress record by hand (the marksman asked for a
// level not open yet): an input of its own, so a replay does it too.
namespace sr {

class Engine;

void openLevelsUpTo(Engine& engine, int level);

} // namespace sr
