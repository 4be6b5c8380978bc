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

} // namespace
} // namespace sr
