/*
 * Covers the services that tie the game to its device: opening links, sharing text through an
 * Android-style bridge, and naming the device. Links and shares are recorded by their services, so
 * the tests read those records back and nothing has to leave the process. Device ids are worked
 * out from a machine id file that the tests write into a directory of their own, which is removed
 * afterwards.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine_fixture.h"
#include "platform/android/bridge.h"
#include "platform/app/device_identity.h"
#include "platform/app/share_sheet.h"
#include "platform/app/url_opener.h"

namespace sr {
namespace {

using AppServices = test::EngineTest;
using test::EngineTest;

TEST_F(AppServices, UrlsAreKeptAndAnEmptyOneOpensNothing) {
    std::vector<std::string> browsed;
    auto& urls = engine->service<UrlOpener>();
    urls.setBrowser([&](const std::string& url) { browsed.push_back(url); });
    urls.open("https://example.org/a");
    // An empty address is logged but neither recorded nor handed to the browser, so both lists
    // below hold just the first one.
    urls.open("");
    EXPECT_EQ(urls.opened(), std::vector<std::string>{"https://example.org/a"});
    EXPECT_EQ(browsed, urls.opened());
    EXPECT_TRUE(capture->hasLine("No URL to open"));
}

// The share steps as game code takes them, through the bridge, reach the share sheet.
TEST_F(AppServices, AChooserOfASendIntentReachesTheShareSheet) {
    using namespace android;
    auto& bridge = engine->service<Bridge>();
    const auto intent = bridge.newObject("android.content.Intent");
    bridge.call(intent, "setAction", {bridge.getStatic("android.content.Intent", "ACTION_SEND")});
    bridge.call(intent, "setType", {std::string("text/plain")});
    bridge.call(intent, "putExtra", {bridge.getStatic("android.content.Intent", "EXTRA_TEXT"), std::string("hi")});
    // The chooser wraps the intent filled in above and adds its own title; the sheet must show the
    // title of the one with the action, type and text of the other.
    const auto chooser = bridge.callStatic("android.content.Intent", "createChooser", {intent, std::string("Pick")});
    bridge.call(bridge.currentActivity(), "startActivity", {chooser});
    const auto& shown = engine->service<ShareSheet>().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Pick");
    EXPECT_EQ(shown[0].action, "android.intent.action.SEND");
    EXPECT_EQ(shown[0].type, "text/plain");
    EXPECT_EQ(shown[0].text, "hi");
}

// The bridge knows a fixed set of classes, constants and methods and throws on anything else, so a
// misspelt name fails loudly. The argument's kind is checked too: setType takes a text and refuses
// an object.
TEST_F(AppServices, TheBridgeRefusesWhatItDoesNotKnow) {
    using namespace android;
    auto& bridge = engine->service<Bridge>();
    EXPECT_THROW(bridge.getClass("android.media.Camera"), BridgeError);
    EXPECT_THROW(bridge.getStatic("android.content.Intent", "ACTION_VIEW"), BridgeError);
    const auto intent = bridge.newObject("android.content.Intent");
    EXPECT_THROW(bridge.call(intent, "setData", {std::string("x")}), BridgeError);
    EXPECT_THROW(bridge.call(intent, "setType", {intent}), BridgeError);
    EXPECT_TRUE(engine->service<ShareSheet>().shown().empty());
}

class DeviceIdentityTest : public EngineTest {
protected:
    // The seed and the running test's name go into the directory name, so tests in this fixture do
    // not share files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("sr-device-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string machineIdFile(const std::string& content) {
        const auto path = dir / "machine-id";
        // The temporary stream is closed by the end of this line, so the content can be read as
        // soon as the path is returned.
        std::ofstream(path) << content;
        return path.string();
    }
};

// The id is a keyed hash of the machine id: stable, 64 hex digits, never the id itself.
TEST_F(DeviceIdentityTest, TheIdIsAStableOneWayHashOfTheMachineId) {
    const std::string machine = "4f1c9a2be0d34c0f8a6b2e7d91c3f5a0";
    // The file ends in a newline but the id must equal the hash of the bare machine id, so the
    // reader has to strip the line end before hashing.
    const auto device = readDeviceIdentity(engine->log(), std::nullopt, machineIdFile(machine + "\n"));
    EXPECT_EQ(device.id, deviceIdFromMachineId(machine));
    EXPECT_EQ(device.id.size(), 64u);
    EXPECT_EQ(device.id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(device.id.find(machine), std::string::npos);
    // Only the last digit differs, yet the id must be another one.
    EXPECT_NE(device.id, deviceIdFromMachineId("4f1c9a2be0d34c0f8a6b2e7d91c3f5a1"));
    EXPECT_TRUE(validDeviceId(device.id));
    EXPECT_FALSE(device.name.empty());
    EXPECT_FALSE(device.os.empty());
}

TEST_F(DeviceIdentityTest, AGivenIdWinsAndAMissingMachineIdFallsBackWithAWarning) {
    // A machine id file is present here too, so this shows that the given id takes precedence over
    // it.
    EXPECT_EQ(readDeviceIdentity(engine->log(), "test-device-0001", machineIdFile("abc")).id, "test-device-0001");
    const auto fallback = readDeviceIdentity(engine->log(), std::nullopt, (dir / "absent").string());
    // Even without a machine id the result must have a form that validDeviceId accepts.
    EXPECT_TRUE(validDeviceId(fallback.id));
    EXPECT_TRUE(capture->hasLineContaining("No machine id in"));
    engine->service<Device>().useId("given-device-id-42");
    EXPECT_EQ(engine->service<Device>().identity().id, "given-device-id-42");
}

// Lengths are tried on both sides of each limit: 16 and 128 characters pass, 15 and 129 do not.
// Dots, underscores, colons and hyphens are accepted, while blanks and slashes are refused.
TEST(DeviceIds, OnlyTheBackendsAlphabetAndLengthsPass) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"abcdefghijklmnop", true},        {std::string(128, 'a'), true}, {"abcdefghijklmno", false},
        {std::string(129, 'a'), false},    {"device.id_1:2-3xyz", true},  {"device id with blanks", false},
        {"device/id/with/slashes", false}, {"", false}};
    for (const auto& [id, valid] : cases) EXPECT_EQ(validDeviceId(id), valid) << id;
}

} // namespace
} // namespace sr
