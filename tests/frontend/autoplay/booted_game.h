#pragma once
// The authored game booted to its main menu, its log captured: where the
// marksman starts his plays.
#include <memory>

#include <gtest/gtest.h>

#include "frontend/autoplay/autoplay_run.h"
#include "scenes/game.h"

namespace sr::test {

inline std::unique_ptr<Engine> bootedGame(const std::shared_ptr<CaptureSink>& capture) {
    EngineOptions options;
    options.sinks = {capture};
    auto engine = std::make_unique<Engine>(options);
    installGame(*engine);
    EXPECT_TRUE(bootToMainMenu(*engine));
    return engine;
}

} // namespace sr::test
