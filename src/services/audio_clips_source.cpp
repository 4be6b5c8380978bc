/*
 * Registers the first clip table created as the shared Instance, which each new run clears.
 */
#include "services/audio_clips_source.h"

#include "platform/core/statics.h"

namespace sr {

Ref<AudioClipsSource> AudioClipsSource::Instance;

namespace {
const bool instanceResets = onNewRun([] { AudioClipsSource::Instance = {}; });
}

void AudioClipsSource::onCreated() {
    if (!Instance) Instance = *this;
}

} // namespace sr
