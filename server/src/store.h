// What the handlers ask of a database. Both stores implement it with the same
// meaning; every write returns only after its transaction committed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sr_server {

// The database could not be reached or refused a statement: the client may retry.
struct StoreUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct DeviceLogin {
    std::string provider;    // "custom", "android", "ios"
    std::string deviceHash;  // SHA-256 of the device id, hex; the id itself is never stored
    std::string deviceName;
    std::string os;
    std::string origination; // how an account made by this login is shown on boards
    std::string publicId;    // the id an account made by this login is shown by
    bool create = true;
    int64_t now = 0;         // µs
    // The session this login opens, in the same transaction.
    std::string tokenHash;   // SHA-256 of the token, hex; the token itself is never stored
    int64_t expiresAt = 0;   // µs
    int sessionCap = 10;     // the account's oldest sessions beyond this are dropped
};

struct LoginOutcome {
    bool found = false; // false only when create was false and no account matched
    int64_t accountId = 0;
    bool created = false;
    std::string publicId; // the account's id on the wire
};

struct LiveSession {
    int64_t accountId = 0;
    int64_t expiresAt = 0; // µs
};

struct StoredValue {
    std::string value;
    int64_t version = 0;
};

struct UserDataWrite {
    int64_t accountId = 0;
    std::string key;
    std::string value;
    int64_t expectedVersion = 0; // 0 = create only
    std::string requestId;       // empty = no replay protection
    int64_t now = 0;
    // Builds the reply text of a successful write; kept with the request id.
    std::function<std::string(int64_t version)> replyFor;
};

struct WriteOutcome {
    enum class Kind { Written, Conflict, Replayed };
    Kind kind = Kind::Written;
    int64_t version = 0;               // Written
    std::optional<StoredValue> current; // Conflict: what is stored now, if anything
    int replayStatus = 0;              // Replayed: the first answer
    std::string replayBody;
};

struct LeaderboardRow {
    int64_t position = 0;
    int64_t accountId = 0;
    std::optional<std::string> displayName;
    int64_t score = 0;
    std::string origination;
    std::string publicId; // the account's id on the wire
};

struct BoardKey {
    std::string board;
    std::string period;
};

class Store {
public:
    virtual ~Store() = default;

    virtual std::string kind() const = 0; // "sqlite", "postgresql" or "postgresql+redis"
    virtual bool healthy() = 0;

    // Finds or makes the device's account and opens a session for it.
    virtual LoginOutcome loginDevice(const DeviceLogin& login) = 0;
    // The account of a live session, or nothing when unknown or expired.
    virtual std::optional<LiveSession> session(const std::string& tokenHash, int64_t now) = 0;
    // The account's id on the wire, or nothing when there is no such account.
    virtual std::optional<std::string> publicIdOf(int64_t accountId) = 0;

    // nullopt clears the name. Returns false when the account does not exist.
    virtual bool setDisplayName(int64_t accountId, const std::optional<std::string>& name) = 0;

    virtual std::map<std::string, StoredValue> userData(int64_t accountId) = 0;
    virtual WriteOutcome writeUserData(const UserDataWrite& write) = 0;

    // Keeps the higher of the stored and the new score; returns the kept one.
    virtual int64_t submitScore(const BoardKey& board, int64_t accountId, int64_t score, int64_t now) = 0;
    // Rows in board order from 0-based position start.
    virtual std::vector<LeaderboardRow> top(const BoardKey& board, int64_t start, int64_t max) = 0;
    // count rows around the account's record, the account among them, as near the
    // middle as the board's ends allow; none when it has no record.
    virtual std::vector<LeaderboardRow> around(const BoardKey& board, int64_t accountId, int64_t count) = 0;
    virtual int64_t total(const BoardKey& board) = 0;
    // Whether top, around and total of this board answer from memory alone,
    // never waiting on a disk, a network or a lock held across one, so an I/O
    // thread may ask them.
    virtual bool answersFromMemory(const BoardKey&) { return false; }
};

} // namespace sr_server
