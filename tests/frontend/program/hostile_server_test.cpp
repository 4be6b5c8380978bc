// The headless game against a server that takes the connection and never
// answers, or sends its reply headers one line at a time: the level plays in
// its usual frames, each call ends by the deadline of data/backend.json and
// the log names the timeout. Offline is no failure at all.
#include <unistd.h>

#include "loopback_listener.h"
#include "program_run.h"

namespace sr::test {
namespace {

namespace fs = std::filesystem;

std::string lastLine(const std::string& out) {
    const auto end = out.find_last_not_of('\n');
    return out.substr(out.rfind('\n', end) + 1, end - out.rfind('\n', end));
}

// "[frame 1210 t=..." of the last log line: where the level's play ended.
std::string lastFrame(const std::string& out) {
    const auto at = out.rfind("[frame ");
    return out.substr(at, out.find(' ', at + 7) - at);
}

TEST(HostileServer, ALevelPlaysInItsUsualFramesAndTheLogNamesTheTimeout) {
    const fs::path dir = fs::temp_directory_path() / ("sr-hostile-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const auto data = dataWith(dir, "backend.json", R"({"connectTimeoutSeconds": 0.5, "requestTimeoutSeconds": 0.5})");
    auto play = [&](const std::string& backend, const std::string& home) {
        return runWholeProgram({"--headless", "--autoplay", "--level", "1", "--backend", backend, "--data", data, "--prefs",
                                (dir / home / "prefs.json").string(), "--device-id", "hostile.server.device.01"});
    };
    const auto offline = play("off", "offline");
    ASSERT_EQ(offline.status, 0) << offline.err;
    EXPECT_EQ(offline.out.find("Login Error"), std::string::npos) << "offline is not an error";
    EXPECT_NE(offline.out.find("info: Playing offline: the progress stays on this device"), std::string::npos);

    struct Case {
        const char* server;
        LoopbackListener::Serve serve;
    };
    const Case cases[] = {
        {"never answers", LoopbackListener::silent()},
        {"sends a header line every 0.1 s", LoopbackListener::dribblingHeaders(0.1)},
    };
    for (const auto& c : cases) {
        LoopbackListener server(c.serve);
        const auto run = play(server.url(), c.server);
        EXPECT_EQ(run.status, 0) << c.server;
        EXPECT_EQ(lastLine(run.out), lastLine(offline.out)) << c.server;
        EXPECT_EQ(lastFrame(run.out), lastFrame(offline.out)) << c.server;
        EXPECT_NE(run.out.find("error: Custom Login Error connection_failed"), std::string::npos) << c.server;
        EXPECT_NE(run.out.find("warning: Logging in failed (connection_failed: timed out after 0.5 s)"), std::string::npos)
            << c.server << "\n" << run.out;
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace sr::test
