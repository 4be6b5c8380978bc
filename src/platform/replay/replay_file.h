#pragma once
// The replay file: what one level looked like from the player's side, enough
// to play it again on the fixed clock.
//
//   SRREPLAY 2\n                         magic and format version
//   {header JSON}\n                      one line (below)
//   zlib stream                          the input records
//
// Header members: "game" (version), "level", "rifle", "data" (hash of the
// authored data/*.json, see data_hash.h), "backend" ("off" or "online"),
// "start" (first frame of the level: playback prints from here), "end" (the
// frame the level was left), "won", "records", "replies", "prefs" (the
// preferences when the session began), "outbox" (the text of the backend's
// outbox file then, "" for none), "bytes" and "crc32" of the stream; a
// weekly challenge's level adds "challenge", its ISO week ("2027-W01"); a
// level played logged in adds "player", the backend account's id (files
// without it, older ones among them, name no account).
//
// The stream, once inflated: the inputs, then the backend's replies. An input
// is varint frame delta, kind byte, zigzag varint value, the target (varint
// length + bytes), the text (the same), a varint count of doubles (8 bytes
// each, little-endian bit patterns, so an aim replays to the last bit). A
// reply is zigzag status, body, failure, retry-after as one double, and from
// format 2 a varint frame delta: when the game saw it (a window does not wait
// for the server, so a reply lands frames after its call).
// Inputs are keyed by the frame count when they arrived, between frames.
//
// Versions: 1 knows the kinds up to Fire, and its playback begins by loading
// build index 0 (every run then booted so); 2 adds the kinds from Look on,
// the window's and the scenarios' inputs, and notes every scene load from
// outside a frame as a Load. A reader takes every version up to its own; a
// record kind it does not know is refused, never skipped.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sr {

inline constexpr int kReplayFormat = 2;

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
    // Format 2 on.
    Look,        // target: player path; numbers: yaw and pitch turned, degrees
    Sway,        // target: sway path; value: switched on
    Held,        // value: the world held by a full-screen advert
    KeyDown,     // value: the Key
    KeyUp,       // value: the Key
    KeyTap,      // value: the Key, down for one frame
    Type,        // target: input field path; text: what it holds now
    Slide,       // target: slider path; numbers: its value
    PrefInt,     // target: key; value (a setting the rules read, changed in the window)
    Load,        // text: scene name, or "" with value the build index
    Command,     // text: a scenario's line that changes the game without a frame
    AdvertClose, // value: the full-screen advert's id, closed by its button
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
    long frame = 0; // the frame its handler ran in (format 2 on)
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
    std::string player;    // the account the game was logged in with; empty for none
    int format = kReplayFormat; // the version it was written in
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
