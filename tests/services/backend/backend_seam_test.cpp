#include "engine_fixture.h"
#include "services/backend/backend_seam.h"

namespace sr {
namespace {

using BackendSeam = test::EngineTest;

// A scene run on its own has no backend client: the calls are counted and
// logged, and nothing throws into the caller.
TEST_F(BackendSeam, CallsWithoutAClientAreCountedAndLogged) {
    sendGameDataToBackend();
    updatePlayerDisplayNameOnBackend();
    sendGameDataToBackend();
    const auto& calls = engine->service<BackendCalls>();
    EXPECT_EQ(calls.sendGameData, 2);
    EXPECT_EQ(calls.updatePlayerDisplayName, 1);
    EXPECT_EQ(capture->count("No backend client for SendGameData"), 2u);
    EXPECT_EQ(capture->count("No backend client for UpdatePlayerDisplayName"), 1u);
}

} // namespace
} // namespace sr
