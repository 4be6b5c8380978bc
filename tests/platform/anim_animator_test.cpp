/*
 * Checks that an animator's named flags can be set by text or by a handle taken beforehand, and
 * that both reach the same value. A flag set in one animator stays unset in another. The inspector
 * lists the flags as fields, and writing such a field changes the animator itself.
 */
#include "engine_fixture.h"
#include "platform/anim/animator.h"

namespace sr {
namespace {

TEST(Animator, BoolsReadFalseUntilSetAndShowUpAsFields) {
    Animator anim;
    EXPECT_FALSE(anim.getBool("death"));
    anim.setBool("Chase", true);
    anim.setBool("death", true);
    anim.setBool("death", false);
    EXPECT_TRUE(anim.getBool("Chase"));
    EXPECT_FALSE(anim.getBool("chase")) << "names are exact";
    EXPECT_FALSE(anim.getBool("death"));

    Inspector in;
    anim.inspect(in);
    ASSERT_TRUE(in.findField("Chase"));
    EXPECT_EQ(formatField(in.findField("Chase")->slot), "true");
    EXPECT_EQ(formatField(in.findField("speed")->slot), "1");
    EXPECT_TRUE(in.findField("enabled"));
}

TEST(Animator, AFlagTakenOnceStandsForItsNameInEveryAnimatorAndFieldsKeepNameOrder) {
    const AnimatorFlag running = Animator::flag("running");
    Animator first, second;
    second.setBool("zigzag", true); // a name no other animator has used yet
    first.setBool(running, true);
    second.setBool("running", true);
    second.setBool("attack", false);
    EXPECT_TRUE(first.getBool("running"));
    EXPECT_TRUE(second.getBool(running));
    EXPECT_FALSE(first.getBool("zigzag"));

    Inspector in;
    second.inspect(in);
    std::vector<std::string> names;
    for (const auto& field : in.fields()) names.push_back(field.name);
    // The flags were set as zigzag, running, attack but are listed by name, after the two fixed
    // fields. The order of first use must not show.
    EXPECT_EQ(names, (std::vector<std::string>{"speed", "enabled", "attack", "running", "zigzag"}));
    ASSERT_TRUE(parseField(in.findField("attack")->slot, "true")) << "a field writes the animator's value";
    EXPECT_TRUE(second.getBool("attack"));
}

} // namespace
} // namespace sr
