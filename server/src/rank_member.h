// A board record as a sorted-set member. Redis orders equal scores by member
// bytes, and reads descending, so the member holds the complements of when the
// score was reached and of the account: the earlier, then the lower id, comes first.
#pragma once

#include <cstdint>
#include <string>

namespace sr_server {

struct RankedRecord {
    int64_t reachedAt = 0;
    int64_t accountId = 0;
};

// 32 lowercase hex digits: ~reachedAt then ~accountId, each 64 bits.
std::string rankMember(const RankedRecord& record);
// Throws std::invalid_argument for text rankMember did not make.
RankedRecord parseRankMember(const std::string& member);

// The sorted set and the account → member hash of one board and period.
std::string boardSetKey(const std::string& board, const std::string& period);
std::string boardMembersKey(const std::string& board, const std::string& period);

} // namespace sr_server
