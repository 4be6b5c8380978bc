#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/text/text_file.h"
#include "services/backend/backend_outbox.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

// A stat beyond the int range once wrapped (or, as a float, was undefined);
// a number beyond a double's once escaped the catch.
TEST(BackendOutboxFile, NumbersItCannotHoldMakeTheFileUnreadableAndKeptAside) {
    const auto dir = fs::temp_directory_path() / "sr-outbox-numbers";
    const auto path = (dir / "backend-outbox.json").string();
    for (const std::string text : {R"({"stats": {"TotalScore": 8589934597}})", R"({"stats": {"TotalScore": 1e10}})",
                                   R"({"stats": {"TotalScore": 2.5}})", R"({"stats": {"TotalScore": 1e999}})"}) {
        SCOPED_TRACE(text);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(path) << text;
        Log log;
        auto capture = std::make_shared<CaptureSink>();
        log.addSink(capture);
        BackendOutbox outbox;
        outbox.open(path, &log);
        EXPECT_TRUE(outbox.stats().empty());
        EXPECT_TRUE(capture->hasLineContaining("kept as " + path + ".corrupt-1"));
        EXPECT_EQ(readTextFile(path + ".corrupt-1"), text);
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace sr
