#include <gtest/gtest.h>

#include "platform/backend/backend_settings.h"
#include "platform/log/log.h"

namespace sr {
namespace {

// A number too large for a double once escaped the JSON reader's catch and ended the game at start.
TEST(BackendSettingsText, UnreadableTextKeepsTheDefaultsWithItsReason) {
    const BackendSettings defaults;
    for (const auto& [text, logged] : std::vector<std::pair<std::string, std::string>>{
             {R"({"connectTimeoutSeconds": 1e999})", "is not valid JSON (number overflow parsing '1e999')"},
             {"{\"url\": ", "is not valid JSON (parse error at line 1, column 9"},
             {"[1]", "is not a JSON object"}}) {
        Log log;
        auto capture = std::make_shared<CaptureSink>();
        log.addSink(capture);
        const auto settings = parseBackendSettings(text, log, "backend.json");
        EXPECT_TRUE(capture->hasLineContaining("Backend settings backend.json " + logged)) << text;
        EXPECT_EQ(settings.connectTimeoutSeconds, defaults.connectTimeoutSeconds);
        EXPECT_EQ(settings.url, defaults.url);
    }
}

} // namespace
} // namespace sr
