/*
 * Packs a record's time and account into fixed-width hex that sorts by bytes as the complemented
 * numbers do, and unpacks it by complementing again.
 */
#include "rank_member.h"

#include <charconv>
#include <stdexcept>

namespace sr_server {

namespace {

void putHex(std::string& out, uint64_t value)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    // Highest digit first with leading zeros kept, so each value takes 16 digits and byte order
    // equals numeric order.
    for (int shift = 60; shift >= 0; shift -= 4) out.push_back(kDigits[(value >> shift) & 0xf]);
}

uint64_t readHex(const std::string& text, size_t from)
{
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data() + from, text.data() + from + 16, value, 16);
    if (ec != std::errc() || end != text.data() + from + 16) throw std::invalid_argument("not a rank member: " + text);
    return value;
}

} // namespace

std::string rankMember(const RankedRecord& record)
{
    std::string member;
    member.reserve(32);
    // A score reached at 1 ends in fffe and one reached at 2 in fffd, so read descending the
    // earlier comes first.
    putHex(member, ~static_cast<uint64_t>(record.reachedAt));
    putHex(member, ~static_cast<uint64_t>(record.accountId));
    return member;
}

RankedRecord parseRankMember(const std::string& member)
{
    if (member.size() != 32) throw std::invalid_argument("not a rank member: " + member);
    return {static_cast<int64_t>(~readHex(member, 0)), static_cast<int64_t>(~readHex(member, 16))};
}

std::string boardSetKey(const std::string& board, const std::string& period)
{
    return "sr:board:" + board + ":" + period;
}

std::string boardMembersKey(const std::string& board, const std::string& period)
{
    return "sr:members:" + board + ":" + period;
}

} // namespace sr_server
