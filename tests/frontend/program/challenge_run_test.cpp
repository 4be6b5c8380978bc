// The week's level is the same on every run and desktop: two runs of one week
// print the same bytes, and the hash they print is that of the level the
// generator makes of the candidate they offer, the one the game then builds.
#include <gtest/gtest.h>

#include "frontend/program/challenge_finder.h"
#include "program_run.h"
#include "scenes/challenge_level.h"

namespace sr {
namespace {

TEST(ChallengeRun, TwoRunsOfOneWeekOfferTheSameLevel) {
    const std::string week = "2027-W05";
    const auto first = test::runWholeProgram({"--headless", "--challenge", week, "--report"});
    const auto second = test::runWholeProgram({"--headless", "--challenge", week, "--report"});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    const auto candidate = offeredCandidate(first.out);
    ASSERT_TRUE(candidate) << first.out;
    const std::string offered = "candidate " + std::to_string(*candidate) + ": offered, level " +
                                levelHash(generateChallengeLevel(week, *candidate)) + "\n";
    EXPECT_NE(first.out.find(offered), std::string::npos) << first.out;
    // Another week, another level.
    EXPECT_NE(levelHash(generateChallengeLevel("2027-W06", *candidate)), levelHash(generateChallengeLevel(week, *candidate)));
}

} // namespace
} // namespace sr
