// The executable: its first line, a clean stop on SIGTERM, and no acknowledged
// save lost when it is killed outright in the middle of writes.
#include "process.h"
#include "test_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <thread>

using nlohmann::json;
using namespace sr_test;

namespace {

// A child process and the read end of its output. waitExit() must be called for it, to reap the
// one and close the other.
struct RunningServer {
    pid_t pid = -1;
    int out = -1;
    // Stays 0 when the first line is not the expected one, so tests assert a port above 0 before
    // connecting.
    int port = 0;
    std::string firstLine;
};

RunningServer launch(const std::string& url)
{
    RunningServer s;
    // Port 0 lets the system pick a free port, which is why the real one has to be read from the
    // first line.
    s.pid = startProgram({SR_SERVER_EXE, "--db", url, "--port", "0", "--title-id", kTitle, "--rate-login", "0",
                          "--rate-account", "0"},
                         &s.out);
    s.firstLine = readLine(s.out, 10000);
    std::smatch m;
    // regex_match needs the whole line to fit, so extra text before or after the address also
    // counts as a wrong first line.
    if (std::regex_match(s.firstLine, m, std::regex(R"(listening http://127\.0\.0\.1:(\d+))")))
        s.port = std::stoi(m[1]);
    return s;
}

// "wW-V": the writer and the version it writes, unique per write.
std::string requestId(int writer, int version)
{
    std::string id = "w";
    id += std::to_string(writer);
    id += '-';
    id += std::to_string(version);
    return id;
}

// Blocks until the process ends and returns the raw wait status; read it with WIFEXITED and
// WEXITSTATUS. Call it once per launch, since it also closes the output.
int waitExit(RunningServer& s)
{
    int status = 0;
    waitpid(s.pid, &status, 0);
    close(s.out);
    return status;
}

class Executable : public FreshStoreTest {};

TEST_P(Executable, PrintsWhereItListensAndStopsCleanlyOnSigtermAndSigint)
{
    // Both rounds use the same store, so the second launch also shows that the first stop left it
    // usable.
    for (int signal : {SIGTERM, SIGINT}) {
        RunningServer s = launch(url_);
        ASSERT_GT(s.port, 0) << s.firstLine;
        {
            // The inner block destroys the client before the signal is sent.
            TestClient c(s.port);
            EXPECT_EQ(c.get("/v1/health", "").status, 200);
        }
        kill(s.pid, signal);
        int status = waitExit(s);
        // False if the signal itself ended the process instead of the server catching it and
        // returning.
        EXPECT_TRUE(WIFEXITED(status)) << signal;
        EXPECT_EQ(WEXITSTATUS(status), 0) << signal;
    }
}

TEST_P(Executable, NoAcknowledgedSaveIsLostWhenKilled)
{
    RunningServer s = launch(url_);
    ASSERT_GT(s.port, 0) << s.firstLine;
    constexpr int kWriters = 8;
    // Each writer touches only its own slot and the slots are read after the joins, so they need
    // no lock. The total is polled while the writers run and has to be atomic.
    std::vector<int> acknowledged(kWriters, 0);
    std::atomic<int> total{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            TestClient c(s.port);
            Session me = c.login("durable-writer-000000" + std::to_string(w));
            // The loop has no end of its own: a writer stops at its first answer other than 200,
            // which the kill brings about.
            for (int version = 1;; ++version) {
                // TotalScores repeats the version, so after the restart the stored value can be
                // matched with the version stored beside it.
                json body{{"value", json{{"LevelCompleted", version % 11}, {"TotalScores", version}}.dump()},
                          {"expectedVersion", version - 1},
                          {"requestId", requestId(w, version)}};
                if (c.put("/v1/user-data/GameData", body, me.token).status != 200) return;
                acknowledged[w] = version;
                ++total;
            }
        });
    while (total < 200) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Sent once 200 saves are acknowledged, with the writers still going. SIGKILL cannot be
    // caught, so the server gets no chance to finish anything.
    kill(s.pid, SIGKILL);
    for (auto& t : writers) t.join();
    waitExit(s);

    RunningServer again = launch(url_);
    ASSERT_GT(again.port, 0) << again.firstLine;
    {
        TestClient c(again.port);
        for (int w = 0; w < kWriters; ++w) {
            Session me = c.login("durable-writer-000000" + std::to_string(w));
            // The account has to survive as well: a login that created a new one would have no
            // saves to compare.
            EXPECT_FALSE(me.created);
            json stored = c.get("/v1/user-data", me.token).body["data"]["GameData"];
            int version = stored["version"];
            // The write in flight at the kill may have committed without its reply.
            EXPECT_GE(version, acknowledged[w]) << "writer " << w;
            // A writer waits for each reply before its next save, so at most one write is
            // unanswered: with 25 acknowledged, the store may hold 25 or 26.
            EXPECT_LE(version, acknowledged[w] + 1) << "writer " << w;
            EXPECT_EQ(json::parse(stored["value"].get<std::string>())["TotalScores"], version);
        }
    }
    kill(again.pid, SIGTERM);
    EXPECT_EQ(WEXITSTATUS(waitExit(again)), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, Executable, ::testing::Values("sqlite", "postgresql"), storeName);

} // namespace
