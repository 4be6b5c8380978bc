// The pure request parsers: what they accept and how they refuse.
#include "command_line.h"
#include "crypto.h"
#include "load_plan.h"
#include "rate_limiter.h"
#include "sr_wire/utf8.h"
#include "validation.h"

#include <gtest/gtest.h>

using namespace sr_server;
using sr_wire::decodeUtf8;

namespace {

// Folds the outcome of a parser into one string, so a test compares the status and the code in a
// single step, such as "400 bad_json". Only ApiError is caught: an exception of another type
// escapes and fails the test instead of passing for a refusal.
std::string refusal(const std::function<void()>& parse)
{
    try {
        parse();
    } catch (const ApiError& e) {
        return std::to_string(e.status) + " " + e.code;
    }
    return "accepted";
}

TEST(Utf8, DecodesOnlyWellFormedText)
{
    // One character of each encoded length, from one byte for the letter up to four for U+1F9DF.
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\xA7\x9F"), std::u32string(U"a\u00E9\u20AC\U0001F9DF"));
    // In order: a stray continuation byte, a lead byte alone, "/" overlong in two and in three
    // bytes, the surrogate U+D800, U+110000 just past the last code point, a five-byte form, and a
    // three-byte sequence cut after two.
    for (const char* bad : {"\x80", "\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                            "\xF8\x88\x80\x80\x80", "\xE2\x82"})
        EXPECT_FALSE(decodeUtf8(bad)) << bad;
}

TEST(DeviceIds, AreSixteenToOneHundredTwentyEightSafeCharacters)
{
    // Both ends of the range are inclusive: 16 and 128 pass, 15 and 129 do not.
    EXPECT_TRUE(isValidDeviceId(std::string(16, 'a')));
    EXPECT_TRUE(isValidDeviceId(std::string(128, 'Z')));
    EXPECT_TRUE(isValidDeviceId("A1.b2_c3:d4-e5f6g7"));
    EXPECT_FALSE(isValidDeviceId(std::string(15, 'a')));
    EXPECT_FALSE(isValidDeviceId(std::string(129, 'a')));
    // These two are 17 characters long, so it is the slash and the quote that are refused, not the
    // length.
    EXPECT_FALSE(isValidDeviceId("abcdefgh/ijklmnop"));
    EXPECT_FALSE(isValidDeviceId("abcdefgh'ijklmnop"));
}

TEST(DisplayNames, CountCodePointsAndRefuseInvisibleTricks)
{
    EXPECT_TRUE(isValidDisplayName("x"));
    EXPECT_TRUE(isValidDisplayName(std::string(32, 'x')));
    std::string zombies;
    for (int i = 0; i < 32; ++i) zombies += "\xF0\x9F\xA7\x9F"; // 32 code points, 128 bytes
    EXPECT_TRUE(isValidDisplayName(zombies));
    // The 33rd code point is one too many. The limit cannot be in bytes, since the name of 128
    // bytes has just passed.
    EXPECT_FALSE(isValidDisplayName(zombies + "x"));
    EXPECT_FALSE(isValidDisplayName(""));
    EXPECT_FALSE(isValidDisplayName("\xC2\xA0\xE2\x80\x83"));       // no-break and em spaces only
    EXPECT_FALSE(isValidDisplayName("\xEF\xBB\xBF"));               // a byte-order mark alone
    // The literal is split because a hex escape swallows every hex digit after it, and "b" is one.
    EXPECT_FALSE(isValidDisplayName("a\xE2\x80\xAB" "b"));          // right-to-left embedding
    EXPECT_TRUE(isValidDisplayName("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D")); // Hebrew letters are fine
}

TEST(DisplayNames, MadeOnlyOfInvisibleCharactersAreRefused)
{
    const std::vector<std::pair<const char*, std::string>> invisible = {
        {"right-to-left mark", "\xE2\x80\x8F"},
        {"Arabic letter mark", "\xD8\x9C"},
        {"tag letter A", "\xF3\xA0\x81\x81"},
        {"tag characters", "\xF3\xA0\x80\x81\xF3\xA0\x81\xBF"},
        {"soft hyphen", "\xC2\xAD"},
        {"word joiner and a blank", "\xE2\x81\xA0 "},
        {"line separator", "\xE2\x80\xA8"},
        {"paragraph separator", "\xE2\x80\xA9"},
        {"Egyptian format control", "\xF0\x93\x90\xBF"},
    };
    for (const auto& [what, name] : invisible) EXPECT_FALSE(isValidDisplayName(name)) << what;
    // Beside something visible they are text like any other.
    EXPECT_TRUE(isValidDisplayName("a\xE2\x80\x8F"));
    // The Arabic letter mark refused alone above passes here, because it follows a visible letter,
    // U+0633.
    EXPECT_TRUE(isValidDisplayName("\xD8\xB3\xD8\x9C"));
}

TEST(Bodies, AreOneJsonObject)
{
    // Each body fails in its own way: nothing at all, valid JSON that is no object, an object cut
    // short, text after a complete object, and a byte that is not UTF-8 inside a string.
    for (const char* body : {"", "null", "[]", "\"text\"", "{", "{\"a\":1}x", "{\"a\":\"\xFF\"}"})
        EXPECT_EQ(refusal([&] { parseJsonObject(body); }), "400 bad_json") << body;
    EXPECT_EQ(parseJsonObject(" {\"a\":1} ")["a"], 1);
    // Deep nesting has to end in the same ordinary refusal; a crash or another exception type
    // would fail the test.
    std::string deep(4000, '[');
    EXPECT_EQ(refusal([&] { parseJsonObject(deep); }), "400 bad_json");
}

TEST(Queries, AreSmallDecimalNumbersInRange)
{
    // An absent maximum becomes 100, which is also the largest accepted, as 101 is refused below.
    EXPECT_EQ(parsePageRange(std::nullopt, std::nullopt).max, 100);
    EXPECT_EQ(parsePageRange("10000", "1").start, 10000);
    // The first five are refused for their form, although "-0" or " 5" would name a number in
    // range. The last two are well formed but one past the limits of 100 and 10000.
    for (auto [start, max] : std::vector<std::pair<const char*, const char*>>{
             {"-0", "1"}, {"+1", "1"}, {"0", "0x10"}, {"0", " 5"}, {"0", "5 "}, {"0", "101"}, {"10001", "1"}})
        EXPECT_EQ(refusal([&] { parsePageRange(std::string_view(start), std::string_view(max)); }),
                  "400 invalid_range")
            << start << " " << max;
    EXPECT_EQ(parseAroundCount(std::nullopt), 10);
    // Present but empty is not the same as absent: only the absent count gets the default of 10.
    EXPECT_EQ(refusal([&] { parseAroundCount(""); }), "400 invalid_range");
}

TEST(Bearer, TakesOnlyATokenShapedValue)
{
    EXPECT_EQ(bearerToken("Bearer abc-_XYZ019"), "abc-_XYZ019");
    // The scheme is case-sensitive, exactly one space follows it, and neither blanks nor "="
    // padding may appear in the token.
    for (const char* header : {"", "Bearer", "Bearer ", "bearer abc", "Basic abc", "Bearer a b", "Bearer a=",
                               "Bearer  abc"})
        EXPECT_FALSE(bearerToken(header)) << header;
    EXPECT_FALSE(bearerToken("Bearer " + std::string(65, 'a')));
}

TEST(Crypto, HashesAndTokens)
{
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The 16 bits split into 62, 63 and 60, which gives "-", "_" and "8"; the standard alphabet
    // would give "+/8=".
    EXPECT_EQ(base64Url("\xfb\xff"), "-_8");
    EXPECT_EQ(base64Url("Man"), "TWFu");
    std::string a = newSessionToken(), b = newSessionToken();
    EXPECT_EQ(a.size(), 43u); // 32 bytes, unpadded
    EXPECT_NE(a, b);
    // A new token must have the shape bearerToken() takes, or no client could send it back.
    EXPECT_TRUE(bearerToken("Bearer " + a));
}

TEST(RateLimits, RefillOverAMinuteAndZeroTurnsThemOff)
{
    // Two per minute means one token every 30 s. Times are in microseconds, while take() answers
    // in seconds to wait, 0 meaning the call may go ahead.
    RateLimiter limiter("test", 2);
    const int64_t t = 1'000'000'000;
    EXPECT_EQ(limiter.take("a", t), 0);
    EXPECT_EQ(limiter.take("a", t), 0);
    EXPECT_EQ(limiter.take("a", t), 30); // one token back after half a minute
    EXPECT_EQ(limiter.take("b", t), 0);  // buckets are per key
    // The refused call above cost nothing, so the token is there exactly when promised.
    EXPECT_EQ(limiter.take("a", t + 30'000'000), 0);
    RateLimiter off("test", 0);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(off.take("a", t), 0);
}

TEST(CommandLine, ReadsEveryFlagAndNamesTheBadOne)
{
    // The rate flags take a number with or without "/min", and a repeated --trusted-proxy adds to
    // the list in order.
    CommandLine line = parseCommandLine({"--db", "sqlite:/tmp/x.db", "--title-id", "5A3F", "--port", "8080",
                                         "--session-ttl", "60", "--rate-login", "5/min", "--rate-account", "0",
                                         "--threads", "4", "--io-threads", "2", "--connections-per-address", "9",
                                         "--rate-unauthenticated", "7", "--trusted-proxy", "10.0.0.1",
                                         "--trusted-proxy", "::1"});
    EXPECT_EQ(line.config.dbUrl, "sqlite:/tmp/x.db");
    EXPECT_EQ(line.config.port, 8080);
    // No --host was given, so this is the default.
    EXPECT_EQ(line.config.host, "127.0.0.1");
    EXPECT_EQ(line.config.sessionTtlSeconds, 60);
    EXPECT_EQ(line.config.rateLimits.loginPerMinute, 5);
    EXPECT_EQ(line.config.rateLimits.accountPerMinute, 0);
    EXPECT_EQ(line.config.threads, 4);
    EXPECT_EQ(line.config.ioThreads, 2);
    EXPECT_EQ(line.config.http.connectionsPerAddress, 9);
    EXPECT_EQ(line.config.rateLimits.unauthenticatedPerMinute, 7);
    EXPECT_EQ(line.config.trustedProxies, (std::vector<std::string>{"10.0.0.1", "::1"}));
    EXPECT_TRUE(parseCommandLine({"--help"}).help);

    // The first three lack one or both required flags. The others supply both, so that only the
    // last flag can be the reason for the refusal.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--db", "sqlite:x"},
        {"--title-id", "5A3F"},
        {"--db", "sqlite:x", "--title-id", "5A3F", "--port", "65536"},
        {"--db", "sqlite:x", "--title-id", "5A3F", "--port", "80x"},
        {"--db", "sqlite:x", "--title-id", "5A3F", "--rate-login", "-1/min"},
        {"--db", "sqlite:x", "--title-id", "5A3F", "--threads"},
        {"--db", "sqlite:x", "--title-id", "5A3F", "--io-threads", "0"},
        {"--db", "sqlite:x", "--title-id", "5A3F", "--verbose", "1"},
    };
    for (const auto& args : bad) EXPECT_THROW(parseCommandLine(args), std::invalid_argument);
}

} // namespace

namespace {

TEST(LoadPlan, AimsOnlyAtLoopback)
{
    // The whole 127.x.x.x block counts as loopback, not just 127.0.0.1.
    for (const char* url : {"http://127.0.0.1:8080", "http://127.3.4.5:1", "http://localhost:80/", "http://[::1]:9"})
        EXPECT_EQ(sr_load::parseLoadPlan({"--url", url}).url, url);
    for (const char* url : {"http://10.0.0.1:80", "http://192.168.1.2:80", "http://example.org:80",
                            "http://128.0.0.1:80", "https://127.0.0.1:80", "http://127.0.0.1"})
        EXPECT_THROW(sr_load::parseLoadPlan({"--url", url}), std::invalid_argument) << url;
    EXPECT_THROW(sr_load::parseLoadPlan({"--clients", "0"}), std::invalid_argument);
    EXPECT_THROW(sr_load::parseLoadPlan({"--db", "sqlite:x", "--url", "http://127.0.0.1:1"}), std::invalid_argument);
    // Seeding is accepted alone, but not beside a --url or a PostgreSQL --db.
    EXPECT_EQ(sr_load::parseLoadPlan({"--seed", "1000000"}).seeded, 1000000);
    EXPECT_THROW(sr_load::parseLoadPlan({"--seed", "5", "--url", "http://127.0.0.1:1"}), std::invalid_argument);
    EXPECT_THROW(sr_load::parseLoadPlan({"--seed", "5", "--db", "postgresql:///x"}), std::invalid_argument);
}

} // namespace
