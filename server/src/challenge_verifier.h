// Weekly challenge scores are taken only as their replays give them. An
// upload waits in a bounded queue; a thread of its own, off the request path,
// writes each replay into the server's own temporary folder under a name it
// makes, runs the configured verifier (the game: PATH --headless --replay
// FILE --verify-score, an argument vector, with a time limit), and puts the
// score on the weekly challenge board only when the replay gave that score in
// that week and names no other account than the uploader's. What is pending
// lives in this server's memory.
#pragma once

#include "store.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace sr_server {

struct VerifierSettings {
    std::string program;         // empty: no verifier, uploads are refused
    double timeLimitSeconds = 120;
    std::size_t queueLimit = 32; // uploads waiting or being checked
};

struct ChallengeUpload {
    int64_t accountId = 0;
    std::string week;
    int64_t score = 0;
    std::string replay; // the file's bytes
};

struct UploadStatus {
    int64_t accountId = 0;
    std::string status; // sr_wire::challenge_status
    std::string reason; // why it was refused
};

class ChallengeVerifier {
public:
    // accepted runs after a score reached the board (the server drops its cached pages).
    ChallengeVerifier(VerifierSettings settings, Store& store, std::function<int64_t()> clockMicros,
                      std::function<void()> accepted);
    ~ChallengeVerifier(); // calls off the check in hand (its score stays off the board); removes the folder
    ChallengeVerifier(const ChallengeVerifier&) = delete;
    ChallengeVerifier& operator=(const ChallengeVerifier&) = delete;

    bool enabled() const { return !settings_.program.empty(); }
    // The upload's id, or none when the queue is full.
    std::optional<std::string> submit(ChallengeUpload upload);
    std::optional<UploadStatus> status(const std::string& id);
    // Blocks until nothing waits or is being checked (tests).
    void drain();

private:
    void work();
    // The refusal's reason, or none when the replay gives the upload's score.
    std::optional<std::string> check(const ChallengeUpload& upload, const std::string& path);
    void finish(const std::string& id, std::optional<std::string> refusal);

    VerifierSettings settings_;
    Store& store_;
    std::function<int64_t()> clock_;
    std::function<void()> accepted_;
    std::string folder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::pair<std::string, ChallengeUpload>> queue_;
    std::map<std::string, UploadStatus> statuses_;
    std::size_t busy_ = 0;
    uint64_t made_ = 0;
    bool stopping_ = false;
    std::atomic<bool> cancelled_{false};
    std::thread worker_;
};

} // namespace sr_server
