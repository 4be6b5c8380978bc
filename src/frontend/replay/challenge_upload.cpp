/*
 * Hands a weekly challenge's score and its encoded replay to the backend, then logs one of three
 * results: sent, failed, or refused at once.
 */
#include "frontend/replay/challenge_upload.h"

#include "platform/backend/backend.h"
#include "platform/core/engine.h"
#include "state/weekly_challenge.h"

namespace sr {

void sendChallengeScore(Engine& engine, const std::string& week, const std::string& replayFile) {
    const auto& challenge = WeeklyChallenge::of(engine);
    // A level left before its result has no score, and a score of another week does not belong to
    // this replay; neither is sent.
    if (!challenge.score || challenge.week != week) return;
    const std::string score = std::to_string(*challenge.score);
    auto& log = engine.log();
    // The handlers hold the engine's log by reference, so the engine must outlive the request.
    const auto refused = engine.service<BackendService>().submitChallengeScore(
        {week, *challenge.score, replayFile},
        [&log, score](const ChallengeUploadReply&) {
            log.info("Weekly challenge score " + score + " sent with its replay: pending the server's check");
        },
        [&log, score](const BackendError& e) {
            log.warning("Weekly challenge score " + score + " not sent (" + e.report() + ")");
        });
    // Said on the next frame, as a reply would be: the replay ends with this one.
    if (refused)
        engine.post([&log, score, why = refused->report()] {
            log.info("Weekly challenge score " + score + " stays on this device (" + why + ")");
        });
}

} // namespace sr
