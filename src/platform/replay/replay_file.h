#pragma once
// The replay file: what one level looked like from the player's side, enough
// to play it again on the fixed clock.
//
//   SRREPLAY 1\n                         magic and format version
//   {header JSON}\n                      one line (below)
//   zlib stream                          the input records
//
// Header members: "game" (version), "level", "rifle", "data" (hash of the
// authored data/*.json, see data_hash.h), "backend" ("off" or "online"),
// "start" (first frame of the level: playback prints from here), "end" (the
// frame the level was left), "won", "records", "replies", "prefs" (the
// preferences when the session began), "outbox" (the text of the backend's
// outbox file then, "" for none), "bytes" and "crc32" of the stream; a
// weekly challenge's level adds "challenge", its ISO week ("2027-W01").
//
// The stream, once inflated: the inputs, then the backend's replies. An input
// is varint frame delta, kind byte, zigzag varint value, the target (varint
// length + bytes), the text (the same), a varint count of doubles (8 bytes
// each, little-endian bit patterns, so an aim replays to the last bit). A
// reply is zigzag status, body, failure, retry-after as one double.
// Inputs are keyed by the frame count when they arrived, between frames.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sr {

inline constexpr int kReplayFormat = 1;

enum class InputKind : std::uint8_t {
    Click = 1,   // target: button path; value: 1 when the click reached its bindings
    Press,       // the same, held until Release
    Release,     // target: button path
    Aim,         // target: weapon path; numbers: the point
    Scope,       // target: weapon path; value: on
    Zoom,        // target: weapon path; numbers: the factor
    Breath,      // target: sway path; value: held
    OpenLevels,  // value: the level the progress record was opened up to
    Fire,        // target: weapon path, pulled without a fire control
};

struct InputRecord {
    long frame = 0;
    InputKind kind = InputKind::Click;
    std::string target{};
    int value = 0;
    std::vector<double> numbers{};
    std::string text{};
    bool operator==(const InputRecord&) const = default;
};

struct ReplyRecord {
    int status = 0;
    std::string body{};
    std::string failure{};
    double retryAfterSeconds = 0.0;
    bool operator==(const ReplyRecord&) const = default;
};

struct ReplayHeader {
    std::string game;
    int level = 0;
    int rifle = 0;
    std::string dataHash;
    bool backendOnline = false;
    long startFrame = 0;
    long endFrame = 0;
    bool won = false;
    std::map<std::string, int> prefsInts;
    std::map<std::string, std::string> prefsStrings;
    std::string outbox;
    std::string challenge; // the weekly challenge's week; empty for a level of the ten
    bool operator==(const ReplayHeader&) const = default;
};

struct Replay {
    ReplayHeader header;
    std::vector<InputRecord> inputs;
    std::vector<ReplyRecord> replies;
    bool operator==(const Replay&) const = default;
};

std::string encodeReplay(const Replay& replay);
// The replay, or why the bytes are not one (truncated, corrupt, another format).
std::variant<Replay, std::string> decodeReplay(const std::string& bytes);

} // namespace sr
