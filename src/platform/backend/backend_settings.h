#pragma once
// Where the backend service is and how patiently the game talks to it, read
// from data/backend.json when the game starts. Every value is checked whole
// before the first frame: a file that cannot be used stops the game with its
// reason. No secret lives here: the game logs in with its device.
#include <optional>
#include <string>
#include <variant>

namespace sr {

struct BackendSettings {
    std::string url = "http://127.0.0.1:8787"; // a shared server, used by --backend URL
    std::string titleId = "5A7C";
    double connectTimeoutSeconds = 2.0;
    double requestTimeoutSeconds = 10.0; // a whole call: connect, send and the full reply
    double retryFirstSeconds = 2.0; // first wait before resending what the server did not take
    double retryMaxSeconds = 120.0;
};

// The ranges that make sense: a deadline shorter than a loopback round trip
// under load never lets a call through, and a first wait shorter than half a
// second turns a lost server into a stream of attempts.
inline constexpr double kShortestDeadlineSeconds = 0.1;
inline constexpr double kShortestRetrySeconds = 0.5;
inline constexpr double kLongestWaitSeconds = 3600;

// The settings in text; a member absent keeps its default. None, with problem
// set to "backend data FILE: " and the syntax error or the member (a JSON
// pointer) and the rule it breaks, when the text cannot be used.
std::optional<BackendSettings> parseBackendSettings(const std::string& text, const std::string& file, std::string& problem);
// The file's settings, or why they cannot be used ("backend data PATH:
// /requestTimeoutSeconds must be a number from 0.1 to 3600, not 1e-07").
std::variant<BackendSettings, std::string> loadBackendSettings(const std::string& path);

} // namespace sr
