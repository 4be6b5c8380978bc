/*
 * Checks that AudioClipsSource::Instance holds the first live table, ignores a second one added
 * beside it, becomes empty when the first is destroyed, and is filled again only by a table added
 * after that.
 */
#include "engine_fixture.h"
#include "services/audio_clips_source.h"

namespace sr {
namespace {

class AudioClipsSourceTest : public test::EngineTest {};

TEST_F(AudioClipsSourceTest, FirstLiveTableRegistersAndAGoneOneStopsCounting) {
    auto& first = engine->createObject("ClipsA").add<AudioClipsSource>();
    auto& second = engine->createObject("ClipsB").add<AudioClipsSource>();
    EXPECT_EQ(AudioClipsSource::Instance.tryGet(), &first);
    first.object().destroy();
    EXPECT_EQ(AudioClipsSource::Instance.tryGet(), nullptr); // it never moves on by itself
    auto& third = engine->createObject("ClipsC").add<AudioClipsSource>();
    EXPECT_EQ(AudioClipsSource::Instance.tryGet(), &third);
    (void)second;
}

} // namespace
} // namespace sr
