/*
 * Reloads the Redis boards from PostgreSQL under an expiring claim. rebuildRanks takes the claim,
 * withdraws the ready mark, clears the old keys, then pages through the records, sending each page
 * as one pipeline of raises, and sets the mark again. The read scripts check that mark, so this
 * order keeps a half-loaded board from being read.
 */
#include "rank_rebuild.h"

#include "rank_member.h"
#include "rank_scripts.h"
#include "store.h"

namespace sr_server {

namespace {

constexpr int kPage = 5000;
// The claim lapses after two minutes, so an instance that dies mid-load does not block the others
// for good.
constexpr const char* kRebuildMillis = "120000";

void unlinkMatching(RedisLink& redis, const std::string& pattern)
{
    std::string cursor = "0";
    do {
        auto reply = redis.command({"SCAN", cursor, "MATCH", pattern, "COUNT", "1000"});
        cursor = std::string(reply->element[0]->str, reply->element[0]->len);
        std::vector<std::string> unlink{"UNLINK"};
        for (size_t i = 0; i < reply->element[1]->elements; ++i)
            unlink.emplace_back(reply->element[1]->element[i]->str, reply->element[1]->element[i]->len);
        // A SCAN step may match nothing and still not be the last; UNLINK without a key is an
        // error, so such a step sends none.
        if (unlink.size() > 1) redis.command(unlink);
    } while (cursor != "0");
}

} // namespace

const std::vector<PgStatement>& rankStatements()
{
    // Static, because PgConnection keeps a reference to the list, not a copy.
    static const std::vector<PgStatement> statements = {
        {"profiles", "SELECT id, display_name, origination, COALESCE(public_id, CAST(id AS TEXT)) "
                     "FROM accounts WHERE id = ANY($1::bigint[])"},
        {"record_of", "SELECT score, reached_at FROM leaderboard_records "
                      "WHERE board=$1 AND period=$2 AND account_id=$3"},
        {"records_after", "SELECT board, period, account_id, score, reached_at FROM leaderboard_records "
                          "WHERE (board, period, account_id) > ($1, $2, $3) "
                          "ORDER BY board, period, account_id LIMIT $4"},
    };
    return statements;
}

std::vector<std::string> raiseCommand(const std::string& board, const std::string& period, int64_t accountId,
                                      int64_t score, int64_t reachedAt)
{
    // The 2 counts the keys that follow it; the script sees the rest as ARGV.
    return {"EVAL", kRaiseScript, "2", boardSetKey(board, period), boardMembersKey(board, period),
            std::to_string(accountId), std::to_string(score), rankMember({reachedAt, accountId})};
}

bool rebuildRanks(RedisLink& redis, PgConnection& postgres, const std::string& holder)
{
    auto claimed = redis.command({"SET", kRanksRebuildKey, holder, "NX", "PX", kRebuildMillis});
    if (claimed->type == REDIS_REPLY_NIL) return false;
    redis.command({"DEL", kRanksReadyKey});
    unlinkMatching(redis, "sr:board:*");
    unlinkMatching(redis, "sr:members:*");
    if (!postgres.ensureOpen()) throw StoreUnavailable("PostgreSQL is not reachable");
    // Writes committed meanwhile reach Redis by their own raise; a raise only ever
    // lifts a record, so theirs and the page's agree in either order.
    PgParam board = std::string(), period = std::string(), account = pgParam(0);
    for (;;) {
        // Each page starts after the last key of the one before: 12000 records come as 5000, 5000
        // and 2000, and the short page ends the loop.
        auto page = postgres.run("records_after", {board, period, account, pgParam(kPage)});
        std::vector<std::vector<std::string>> raises;
        for (int i = 0; i < page.rows(); ++i)
            raises.push_back(raiseCommand(page.text(i, 0), page.text(i, 1), page.integer(i, 2), page.integer(i, 3),
                                          page.integer(i, 4)));
        if (!raises.empty()) redis.pipeline(raises);
        if (page.rows() < kPage) break;
        int last = page.rows() - 1;
        board = page.text(last, 0);
        period = page.text(last, 1);
        account = pgParam(page.integer(last, 2));
    }
    // A throw before this point leaves the mark absent, so reads stay on PostgreSQL.
    redis.pipeline({{"SET", kRanksReadyKey, "1"}, {"DEL", kRanksRebuildKey}});
    return true;
}

} // namespace sr_server
