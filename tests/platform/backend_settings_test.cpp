/*
 * Checks how backend settings are read from JSON text and from a file. Text goes through
 * parseBackendSettings, which yields settings or fills in a problem; loadBackendSettings takes a
 * path and returns either settings or the message as a string. The messages are part of what is
 * tested: they name the source, the member and the bound it broke.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/backend/backend_settings.h"

namespace sr {
namespace {

// A deadline of 1e-7 s let no call through; retry waits of 1e-7 s logged
// hundreds of failed logins a level. Every rule names its member and bound.
TEST(BackendSettingsText, EachRuleRefusesTheFileWithThePlaceAndTheRule) {
    struct Case {
        std::string text;
        std::string says;
    };
    // Columns count from 1. In the first text 1e999 fills columns 27 to 31, and the error points
    // at its last character. The second text has 8 characters, so its error lies at column 9, just
    // past the end.
    const Case cases[] = {
        {R"({"connectTimeoutSeconds": 1e999})", "number overflow parsing '1e999' at line 1, column 31"},
        {"{\"url\": ", "parse error at line 1, column 9"},
        {"[1]", "the document must be an object"},
        {R"({"requestTimeoutSeconds": 1e-7})", "/requestTimeoutSeconds must be a number from 0.1 to 3600, not 1e-07"},
        {R"({"connectTimeoutSeconds": 0.05})", "/connectTimeoutSeconds must be a number from 0.1 to 3600, not 0.05"},
        {R"({"retryFirstSeconds": 1e-7})", "/retryFirstSeconds must be a number from 0.5 to 3600, not 1e-07"},
        {R"({"retryMaxSeconds": "60"})", "/retryMaxSeconds must be a number from 0.5 to 3600, not \"60\""},
        {R"({"retryFirstSeconds": 30, "retryMaxSeconds": 10})", "/retryMaxSeconds must not be shorter than /retryFirstSeconds"},
        {R"({"titleId": ""})", "/titleId must not be empty"},
        {R"({"url": "http://127.0.0.1:99999"})", "/url can never reach a server (Port number"},
        {R"({"url": 8787})", "/url must be a text, not 8787"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(parseBackendSettings(c.text, "backend.json", problem)) << "accepted " << c.text;
        // Searching backwards from position 0 can only match at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(problem.rfind("backend data backend.json: ", 0), 0u) << problem;
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.text << "\n" << problem;
    }
}

TEST(BackendSettingsText, TheSmallestSensibleValuesAndAbsentMembersAreTaken) {
    std::string problem;
    // The bounds themselves are allowed: 0.1 for the timeouts and 0.5 for the retry waits. Equal
    // retry waits pass too, as the longest must only not be shorter than the first.
    const auto read = parseBackendSettings(R"({"connectTimeoutSeconds": 0.1, "requestTimeoutSeconds": 0.1,
                                             "retryFirstSeconds": 0.5, "retryMaxSeconds": 0.5})",
                                           "backend.json", problem);
    ASSERT_TRUE(read) << problem;
    const auto& s = *read;
    EXPECT_DOUBLE_EQ(s.requestTimeoutSeconds, 0.1);
    EXPECT_DOUBLE_EQ(s.retryFirstSeconds, 0.5);
    EXPECT_EQ(s.url, BackendSettings{}.url);
}

TEST(BackendSettingsFile, AFileThatCannotBeUsedNamesItself) {
    // The process id keeps test processes running side by side from sharing a file.
    const auto path = (std::filesystem::temp_directory_path() / ("sr-settings-" + std::to_string(::getpid()) + ".json")).string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // loaded.
    std::ofstream(path) << R"({"requestTimeoutSeconds": 0})";
    const auto bad = loadBackendSettings(path);
    // Removed before the checks, so a failed one leaves no file behind, and the same path then
    // serves as the missing file.
    std::filesystem::remove(path);
    ASSERT_TRUE(std::holds_alternative<std::string>(bad));
    EXPECT_EQ(std::get<std::string>(bad),
              "backend data " + path + ": /requestTimeoutSeconds must be a number from 0.1 to 3600, not 0");
    const auto missing = loadBackendSettings(path);
    ASSERT_TRUE(std::holds_alternative<std::string>(missing));
    EXPECT_EQ(std::get<std::string>(missing), "backend data: cannot read " + path + " (No such file or directory)");
}

} // namespace
} // namespace sr
