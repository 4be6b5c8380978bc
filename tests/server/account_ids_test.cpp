// Accounts made before ids were opaque keep their decimal ids.
#include "crypto.h"
#include "open_store.h"
#include "test_server.h"

#include <sqlite3.h>

using namespace sr_test;

namespace {

// A store as the server left it before accounts had public ids: account 7 and its device.
void writeOldStore(const std::string& path, const std::string& deviceId)
{
    // The tables are made with SQLite directly because openStore would not give the older shape,
    // in which accounts has no column for a public id.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The link holds the SHA-256 of the device id, not the id itself. It must match what a login
    // looks up, or the login would make a new account instead of finding 7.
    const std::string sql =
        "CREATE TABLE accounts(id INTEGER PRIMARY KEY, display_name TEXT, origination TEXT NOT NULL, "
        "created_at INTEGER NOT NULL, last_login_at INTEGER NOT NULL) STRICT;"
        "CREATE TABLE device_links(provider TEXT NOT NULL, device_hash TEXT NOT NULL, account_id INTEGER NOT NULL, "
        "device_name TEXT NOT NULL, os TEXT NOT NULL, created_at INTEGER NOT NULL, PRIMARY KEY(provider, device_hash)) "
        "STRICT, WITHOUT ROWID;"
        "INSERT INTO accounts VALUES(7, 'Old Timer', 'CustomId', 1, 1);"
        "INSERT INTO device_links VALUES('custom', '" + sr_server::sha256Hex(deviceId) + "', 7, 'rig', 'os', 1);";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Closed before the server opens the same file.
    sqlite3_close(db);
}

TEST(AccountIds, AnOldStoreKeepsItsDecimalIdsBesideNewOpaqueOnes)
{
    TempDir dir;
    const std::string path = dir.path() + "/old.db";
    const std::string oldDevice = "old-device-0123456789";
    writeOldStore(path, oldDevice);
    sr_server::ServerConfig config;
    config.dbUrl = "sqlite:" + path;
    config.titleId = kTitle;
    config.rateLimits = {0, 0, 0};
    std::string error;
    auto server = sr_server::Server::start(config, &error);
    ASSERT_TRUE(server) << error;
    TestClient client(server->port());

    // The same device id leads back to the stored account, so nothing is created and the wire id
    // is the row's own number as text.
    Session old = client.login(oldDevice);
    EXPECT_FALSE(old.created);
    EXPECT_EQ(old.accountId, "7");
    Session fresh = client.login("new-device-0123456789");
    // The length sets a new id apart from the short decimal one without fixing its exact form.
    EXPECT_GE(fresh.accountId.size(), 16u);
    // The scores differ, 5 against 3, so the order of the two board entries is certain and each
    // can be checked by its place.
    client.post("/v1/stats", {{"stats", {{{"name", "TotalScore"}, {"value", 5}}}}}, old.token);
    client.post("/v1/stats", {{"stats", {{{"name", "TotalScore"}, {"value", 3}}}}}, fresh.token);
    Answer top = client.get("/v1/leaderboards/TotalScore", old.token);
    ASSERT_EQ(top.body["entries"].size(), 2u);
    EXPECT_EQ(top.body["entries"][0]["accountId"], "7");
    EXPECT_EQ(top.body["entries"][0]["displayName"], "Old Timer");
    EXPECT_EQ(top.body["entries"][1]["accountId"], fresh.accountId);
}

// Each store tells an account's wire id (a weekly challenge's replay is checked against it).
class PublicIds : public FreshStoreTest {};

TEST_P(PublicIds, AnAccountsWireIdIsTheOneItsLoginGaveAndAnUnknownAccountHasNone)
{
    auto store = sr_server::openStore(url_, 2);
    // The caller supplies the public id along with the login; the store has to keep it with the
    // new account and give the same text back.
    const sr_server::DeviceLogin login{"custom", "device-hash-public", "", "", "CustomId", "public-id-9f2c", true, 1,
                                       "token-public", 2, 10};
    const int64_t account = store->loginDevice(login).accountId;
    EXPECT_EQ(store->publicIdOf(account), "public-id-9f2c");
    // The store is fresh and holds one account, so an id 1000 higher belongs to nobody.
    EXPECT_EQ(store->publicIdOf(account + 1000), std::nullopt);
}

// Runs the test once against each store.
INSTANTIATE_TEST_SUITE_P(Stores, PublicIds, ::testing::Values("sqlite", "postgresql"), storeName);

} // namespace
