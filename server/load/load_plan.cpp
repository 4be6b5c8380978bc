/*
 * Turns the load tool's command line into a LoadPlan, or throws std::invalid_argument with a
 * message that tells what was wrong. parseLoadPlan walks the words once, sends numeric values
 * through count for parsing and range checks, and leaves the defaults of LoadPlan for options not
 * given. Rules that involve two options are checked after the loop, so the order of the flags does
 * not matter.
 */
#include "load_plan.h"

#include <arpa/inet.h>

#include <regex>
#include <stdexcept>

namespace sr_load {

namespace {

// std::stoi stops at the first character it cannot use, so used is compared with the length: "12x"
// converts to 12 with used 2 of 3 and is refused. Empty text needs its own test, since there used
// and the size are both 0. Overflow throws inside stoi and ends in the same message.
int count(const std::string& flag, const std::string& text, int lo, int hi)
{
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || text.empty() || value < lo || value > hi)
        throw std::invalid_argument(flag + " takes a number " + std::to_string(lo) + ".." + std::to_string(hi));
    return value;
}

} // namespace

// Names are not resolved: apart from the spellings listed first, the host must be a dotted IPv4
// address whose first octet is 127. The bracketed form is listed because the URL pattern captures
// the brackets too.
bool isLoopbackHost(const std::string& host)
{
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

const char* loadUsage()
{
    return "usage: sniper-rescue-load [--db sqlite:PATH|postgresql://... | --url http://127.0.0.1:PORT]\n"
           "         [--players N] [--clients N] [--write-clients N] [--requests N] [--server-threads N]\n"
           "         [--max-seconds S] [--seed N] [--first-player N] [--tokens-out FILE]\n"
           "       sniper-rescue-load --serve-bare\n"
           "  Writes wait for the disk, so they take more clients to fill it than reads do;\n"
           "  the bare handler is measured with the client counts of both.\n"
           "  Without --url it starts the server in-process on a loopback port over --db\n"
           "  (default: a new SQLite file in a temporary directory). Only loopback targets.\n"
           "  --seed N first writes N players with scores straight into that SQLite store.\n"
           "  --first-player N numbers the devices from N, so runs on one store each make\n"
           "  accounts of their own.\n"
           "  --tokens-out FILE keeps the logged-in players' session tokens, one a line.\n"
           "  --serve-bare serves only the bare handler on a loopback port (its first line\n"
           "  names it) until SIGTERM or SIGINT, for another generator to measure.\n";
}

LoadPlan parseLoadPlan(const std::vector<std::string>& args)
{
    LoadPlan plan;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // The one flag without a value, so it is handled before the test that a value follows.
        if (flag == "--serve-bare") {
            plan.serveBare = true;
            continue;
        }
        if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
        // The next word is consumed as the value whatever it looks like, and a repeated flag keeps
        // its last value.
        const std::string& value = args[++i];
        if (flag == "--db") plan.db = value;
        else if (flag == "--url") plan.url = value;
        else if (flag == "--players") plan.players = count(flag, value, 1, 10000000);
        else if (flag == "--clients") plan.clients = count(flag, value, 1, 512);
        else if (flag == "--write-clients") plan.writeClients = count(flag, value, 1, 512);
        else if (flag == "--requests") plan.requests = count(flag, value, 1, 10000000);
        else if (flag == "--server-threads") plan.serverThreads = count(flag, value, 1, 1024);
        else if (flag == "--seed") plan.seeded = count(flag, value, 0, 10000000);
        else if (flag == "--tokens-out") plan.tokensOut = value;
        else if (flag == "--first-player") plan.firstPlayer = count(flag, value, 0, 1000000000);
        else if (flag == "--max-seconds") plan.maxSecondsPerPhase = count(flag, value, 1, 3600);
        else throw std::invalid_argument("unknown argument " + flag);
    }
    // An empty db passes, as the default store is SQLite too; --seed 0 means no seeding and goes
    // with any target.
    if (plan.seeded > 0 && (!plan.url.empty() || (!plan.db.empty() && plan.db.rfind("sqlite:", 0) != 0)))
        throw std::invalid_argument("--seed fills a SQLite store of the tool's own");
    if (!plan.url.empty()) {
        if (!plan.db.empty()) throw std::invalid_argument("--db and --url exclude each other");
        std::smatch m;
        if (!std::regex_match(plan.url, m, std::regex(R"(http://(\[[^\]]+\]|[^:/]+):(\d+)/?)")))
            throw std::invalid_argument("--url takes http://HOST:PORT");
        if (!isLoopbackHost(m[1])) throw std::invalid_argument("--url must name a loopback address");
    }
    return plan;
}

} // namespace sr_load
