#pragma once
// Reading the server's replies. Each reader checks every member it takes
// (type and range) and gives nothing when the reply does not fit, so no
// handler ever sees a value it would have to doubt.
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/backend_service.h"

namespace sr::replies {

std::optional<LoginReply> login(const std::string& body);
std::optional<DisplayNameReply> displayName(const std::string& body);
std::optional<UserDataReply> userData(const std::string& body);
std::optional<WriteReply> write(const std::string& body);
std::optional<std::vector<StatValue>> stats(const std::string& body);
std::optional<ChallengeUploadReply> challengeUpload(const std::string& body);
std::optional<LeaderboardReply> leaderboard(const std::string& body);
// An error reply's code and message (and a conflict's current copy), or a
// fitting code when the body is not the server's error form.
BackendError error(int status, const std::string& body);

} // namespace sr::replies
