#pragma once
// A fresh engine per test, with the log captured.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/app/device_identity.h"
#include "platform/core/engine.h"

namespace sr::test {

class EngineTest : public ::testing::Test {
protected:
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    std::unique_ptr<Engine> engine = makeEngine();

    std::unique_ptr<Engine> makeEngine(const std::string& prefsPath = {}) {
        EngineOptions options;
        options.prefsPath = prefsPath;
        options.sinks = {capture};
        auto made = std::make_unique<Engine>(options);
        // A device of the test's own: no test reads this machine's identity.
        made->service<Device>().useId("engine-test-device-0001");
        return made;
    }
    // A file or folder name of this test alone: ctest runs tests side by side.
    static std::filesystem::path scratchPath(const std::string& name) {
        return std::filesystem::temp_directory_path() /
               ("sr-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step();
    }
    // Registers a scene and loads it at once (between frames).
    void loadNow(const std::string& name) {
        engine->loadScene(name);
        engine->step();
    }
};

} // namespace sr::test
