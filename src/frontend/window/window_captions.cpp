/*
 * Passes voices on to the real output and notes a caption for those that are cues. Each note
 * carries the engine's unscaled time, so slowing or stopping scaled time does not stretch how long
 * it shows. At most four notes are kept, the oldest dropped first.
 */
#include "frontend/window/window_captions.h"

#include <map>

#include "platform/core/engine.h"

namespace sr {

namespace {
constexpr double kShownSeconds = 3.0;
constexpr std::size_t kMostShown = 4;
} // namespace

std::string captionFor(const std::string& clipName) {
    static const std::map<std::string, std::string> captions = {
        {"ZombieGroan", "[a zombie groans]"},       {"ZombieDeathCry", "[a zombie's death cry]"},
        {"CivilianScream", "[the civilian screams]"}, {"RifleShot", "[rifle shot]"},
        {"LevelSuccess", "[success jingle]"},       {"LevelFailed", "[failure jingle]"},
        {"Achievement", "[achievement jingle]"},    {"JumpScare", "[a sudden shriek]"},
        {"Grab", "[a zombie grabs]"},               {"Click", "[click]"},
        {"CloseClick", "[click]"},
    };
    const auto it = captions.find(clipName);
    return it == captions.end() ? "" : it->second;
}

void CaptionedOutput::voiceStarted(const Voice& voice) {
    inner_->voiceStarted(voice);
    // Silent voices and those without a clip have already been passed on; they just leave no
    // caption.
    if (!voice.clip || voice.volume <= 0.0f) return;
    if (auto text = captionFor(voice.clip->name()); !text.empty()) {
        heard_.push_back({text, engine_.clock().unscaledTime()});
        while (heard_.size() > kMostShown) heard_.pop_front();
    }
}

std::deque<std::string> CaptionedOutput::recent() const {
    std::deque<std::string> out;
    const double now = engine_.clock().unscaledTime();
    // Expired notes are skipped here, not removed; voiceStarted trims by number alone.
    for (const auto& h : heard_)
        if (now - h.at < kShownSeconds) out.push_back(h.text);
    return out;
}

} // namespace sr
