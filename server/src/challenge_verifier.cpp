/*
 * Checks uploads one at a time on a worker thread. submit() records a pending status and queues
 * the upload; work() takes it, has check() play it in a child process, stores the score if nothing
 * was refused, and finish() records the verdict. Queue, statuses, busy count and stop flag share
 * one mutex, which is released during the child run and the store call. Without a configured
 * program neither thread nor folder is made.
 */
#include "challenge_verifier.h"

#include "crypto.h"
#include "sr_wire/child_run.h"
#include "sr_wire/wire.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace sr_server {

namespace {

namespace fs = std::filesystem;
namespace status = sr_wire::challenge_status;

constexpr std::size_t kStatusesKept = 10000;
constexpr std::size_t kVerifierOutBytes = 4096;

std::string ownFolder()
{
    std::string pattern = (fs::temp_directory_path() / "sniper-rescue-server-replays-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern itself ends up holding the real name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for replays to check");
    return pattern; // mkdtemp makes it owner-only
}

// Written whole and owner-only, under a name no one else chose.
bool writeNew(const std::string& path, const std::string& bytes)
{
    // O_EXCL makes the open fail if the name exists, even as a symbolic link, so nothing already
    // there is written through.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    // write() may take fewer bytes than asked, so each turn goes on from where the last stopped; a
    // short total is reported as failure below.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0 && done == bytes.size();
}

} // namespace

ChallengeVerifier::ChallengeVerifier(VerifierSettings settings, Store& store, std::function<int64_t()> clockMicros,
                                     std::function<void()> accepted)
    : settings_(std::move(settings)), store_(store), clock_(std::move(clockMicros)), accepted_(std::move(accepted))
{
    if (!enabled()) return;
    if (::access(settings_.program.c_str(), X_OK) != 0)
        throw std::runtime_error("--verifier " + settings_.program + " is not a program this server can run");
    folder_ = ownFolder();
    // Started last, once the folder the thread writes to is set; a throw above leaves no thread to
    // join.
    worker_ = std::thread([this] { work(); });
}

ChallengeVerifier::~ChallengeVerifier()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the worker cannot miss the wake-up between testing its condition
        // and going to sleep.
        stopping_ = true;
    }
    cancelled_ = true; // a stopping server waits for no check
    wake_.notify_all();
    // The join comes before the folder is removed, since the worker may still be using a file in
    // it. Uploads still queued are dropped.
    if (worker_.joinable()) worker_.join();
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

std::optional<std::string> ChallengeVerifier::submit(ChallengeUpload upload)
{
    std::string id = newAccountId(); // random: one player cannot guess another's uploads
    {
        std::lock_guard lock(mutex_);
        // The upload in hand counts too: with a limit of 32, one being checked leaves room for 31
        // waiting.
        if (queue_.size() + busy_ >= settings_.queueLimit) return std::nullopt;
        if (statuses_.size() >= kStatusesKept) statuses_.erase(statuses_.begin());
        statuses_[id] = {upload.accountId, status::kPending, ""};
        queue_.emplace_back(id, std::move(upload));
    }
    wake_.notify_one();
    return id;
}

std::optional<UploadStatus> ChallengeVerifier::status(const std::string& id)
{
    std::lock_guard lock(mutex_);
    auto found = statuses_.find(id);
    if (found == statuses_.end()) return std::nullopt;
    return found->second;
}

void ChallengeVerifier::drain()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return queue_.empty() && busy_ == 0; });
}

void ChallengeVerifier::work()
{
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        auto [id, upload] = std::move(queue_.front());
        queue_.pop_front();
        // Raised under the same lock that pops the entry, so drain() and the queue limit never see
        // the upload as gone while it is checked.
        ++busy_;
        const std::string path = folder_ + "/upload-" + std::to_string(++made_) + ".srr";
        lock.unlock();
        std::optional<std::string> refusal = check(upload, path);
        std::error_code ignored;
        fs::remove(path, ignored);
        if (!refusal) {
            // An exception leaving the thread's function would end the process, so a failing store
            // becomes a refusal instead.
            try {
                store_.submitScore({sr_wire::board::kWeeklyChallenge, upload.week}, upload.accountId, upload.score,
                                   clock_());
                accepted_();
            } catch (const std::exception& e) {
                refusal = std::string("the store did not take it: ") + e.what();
            }
        }
        finish(id, std::move(refusal));
    }
}

std::optional<std::string> ChallengeVerifier::check(const ChallengeUpload& upload, const std::string& path)
{
    if (!writeNew(path, upload.replay)) return "the server could not keep the replay to check it";
    namespace v = sr_wire::verifier;
    const auto run = sr_wire::runChild({settings_.program, v::kHeadless, v::kReplay, path, v::kVerifyScore},
                                       {settings_.timeLimitSeconds, kVerifierOutBytes, true, &cancelled_});
    if (!run.finished) return "the replay could not be played (" + run.problem + ")";
    if (run.exitStatus != 0) return "the replay does not play to a result (status " + std::to_string(run.exitStatus) + ")";
    // With exceptions turned off, bad JSON gives a discarded value, which is no object and fails
    // the next test.
    const auto line = nlohmann::json::parse(run.out, nullptr, false);
    if (!line.is_object() || !line.contains(sr_wire::field::kWeek) || !line[sr_wire::field::kWeek].is_string() ||
        !line.contains(sr_wire::field::kScore) || !line[sr_wire::field::kScore].is_number_integer())
        return std::string("the verifier's answer is not a week and a score");
    const auto week = line[sr_wire::field::kWeek].get<std::string>();
    const auto score = line[sr_wire::field::kScore].get<int64_t>();
    if (week != upload.week) return "the replay is of week " + week + ", not " + upload.week;
    // The scores must be equal: a claim of 900 is refused for a replay that gives 950 just as for
    // one that gives 850.
    if (score != upload.score) return "the replay scores " + std::to_string(score) + ", not " + std::to_string(upload.score);
    // A replay that names no account (recorded offline, or by an older game) is anyone's.
    if (line.contains(sr_wire::field::kPlayer)) {
        if (!line[sr_wire::field::kPlayer].is_string()) return std::string("the verifier's answer names no account");
        if (line[sr_wire::field::kPlayer].get<std::string>() != store_.publicIdOf(upload.accountId))
            return std::string("the replay was recorded by another account");
    }
    return std::nullopt;
}

void ChallengeVerifier::finish(const std::string& id, std::optional<std::string> refusal)
{
    {
        std::lock_guard lock(mutex_);
        // submit() may have dropped this status to make room; busy_ must still go down, or drain()
        // would never return.
        if (auto found = statuses_.find(id); found != statuses_.end()) {
            found->second.status = refusal ? status::kRefused : status::kAccepted;
            found->second.reason = refusal.value_or("");
        }
        --busy_;
    }
    if (refusal) std::fprintf(stderr, "weekly challenge score refused: %s\n", refusal->c_str());
    idle_.notify_all();
}

} // namespace sr_server
