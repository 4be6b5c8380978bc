/*
 * Turns the argument list into a ServerConfig in one pass: a value flag takes the argument after
 * it, numbers go through a range check, and rules between flags are tested once all are read.
 * Paths, URLs and addresses are kept as text, unchecked here apart from the database URL's prefix
 * when Redis is set.
 */
#include "command_line.h"

#include <charconv>
#include <stdexcept>

namespace sr_server {

namespace {

int64_t number(const std::string& flag, const std::string& text, int64_t lo, int64_t hi)
{
    int64_t value = 0;
    // from_chars skips no blanks and takes no plus sign, and the end test refuses trailing text.
    // For a port, "80a", "+80" and "70000" all throw; a number too large for int64_t does so
    // through ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
        throw std::invalid_argument(flag + " takes a number " + std::to_string(lo) + ".." + std::to_string(hi));
    return value;
}

// "N/min" or a bare "N", requests a minute.
int perMinute(const std::string& flag, std::string text)
{
    const std::string suffix = "/min";
    // "30/min" is cut to "30". The size test is strict, so a bare "/min" keeps its text and is
    // then refused as a number.
    if (text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
        text.resize(text.size() - suffix.size());
    return static_cast<int>(number(flag, text, 0, 1000000));
}

} // namespace

const char* usage()
{
    // The defaults named here are plain text, not drawn from the configuration, so the two have to
    // be changed together.
    return "usage: sniper-rescue-server --db sqlite:PATH|postgresql://... --title-id ID [--port N]\n"
           "         [--host ADDRESS] [--session-ttl SECONDS] [--rate-login N/min] [--rate-account N/min]\n"
           "         [--rate-unauthenticated N/min] [--trusted-proxy ADDRESS]... [--threads N] [--io-threads N]\n"
           "         [--connections-per-address N] [--redis redis://HOST:PORT[/DB] [--rebuild-ranks]]\n"
           "         [--verifier PATH [--verifier-seconds N] [--verifier-queue N]]\n"
           "  --port 0 (the default) takes any free port; the first line printed names it.\n"
           "  --host defaults to 127.0.0.1; put a TLS proxy in front for anything else.\n"
           "  --threads: request handlers, each on a store connection (16); connections wait\n"
           "  on --io-threads (one per core), so an open or slow connection holds no handler.\n"
           "  --connections-per-address caps the connections one address holds open (256; 0: no cap).\n"
           "  --rate-unauthenticated limits calls without a live token, per client address (60).\n"
           "  --trusted-proxy: a proxy's IP address; from it alone the PROXY protocol line or\n"
           "  X-Forwarded-For names the client, for rate limits. Repeat for each proxy.\n"
           "  Rate limits of 0 turn them off.\n"
           "  --redis (with PostgreSQL): boards in Redis, read in O(log N), loaded from PostgreSQL\n"
           "  when Redis has none; --rebuild-ranks loads them again at start. Rate-limit buckets and\n"
           "  the sessions checked are shared there too. A Redis that asks for a password gets\n"
           "  the one in the environment variable SR_REDIS_PASSWORD.\n"
           "  --verifier: the game, which the server runs as PATH --headless --replay FILE --verify-score\n"
           "  to check each weekly challenge score against its replay, for at most --verifier-seconds\n"
           "  (120), with at most --verifier-queue (32) waiting; without it challenge scores are refused.\n";
}

CommandLine parseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    ServerConfig& c = line.config;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Flags without a value are handled before the next argument is taken, or they would
        // swallow the flag after them.
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on, so a bad argument later in the list still throws.
            line.help = true;
            continue;
        }
        if (flag == "--rebuild-ranks") {
            c.rebuildRanks = true;
            continue;
        }
        if (i + 1 >= args.size()) throw std::invalid_argument(flag == "" ? "empty argument" : flag + " needs a value");
        // Moves i past the value, so the loop's own step lands on the next flag. A value may
        // itself begin with dashes.
        const std::string& value = args[++i];
        // A value flag given twice keeps its last value, except --trusted-proxy, which gathers
        // them all.
        if (flag == "--db") c.dbUrl = value;
        else if (flag == "--port") c.port = static_cast<int>(number(flag, value, 0, 65535));
        else if (flag == "--host") c.host = value;
        else if (flag == "--title-id") c.titleId = value;
        else if (flag == "--redis") c.redisUrl = value;
        else if (flag == "--session-ttl") c.sessionTtlSeconds = number(flag, value, 1, 365LL * 24 * 3600);
        else if (flag == "--rate-login") c.rateLimits.loginPerMinute = perMinute(flag, value);
        else if (flag == "--rate-account") c.rateLimits.accountPerMinute = perMinute(flag, value);
        else if (flag == "--threads") c.threads = static_cast<int>(number(flag, value, 1, 1024));
        else if (flag == "--rate-unauthenticated") c.rateLimits.unauthenticatedPerMinute = perMinute(flag, value);
        else if (flag == "--trusted-proxy") c.trustedProxies.push_back(value);
        else if (flag == "--io-threads") c.ioThreads = static_cast<int>(number(flag, value, 1, 1024));
        else if (flag == "--verifier") c.verifierProgram = value;
        else if (flag == "--verifier-seconds") c.verifierSeconds = static_cast<double>(number(flag, value, 1, 3600));
        else if (flag == "--verifier-queue") c.verifierQueue = static_cast<int>(number(flag, value, 1, 100000));
        else if (flag == "--connections-per-address")
            c.http.connectionsPerAddress = static_cast<int>(number(flag, value, 0, 1000000));
        else throw std::invalid_argument("unknown argument " + flag);
    }
    // Returning before the checks for required flags lets --help stand alone.
    if (line.help) return line;
    if (c.dbUrl.empty()) throw std::invalid_argument("--db is required");
    if (c.titleId.empty()) throw std::invalid_argument("--title-id is required");
    if (!c.redisUrl.empty() && c.dbUrl.rfind("postgres", 0) != 0)
        throw std::invalid_argument("--redis needs --db postgresql://...");
    // Tested after the loop, so the two flags may come in either order.
    if (c.rebuildRanks && c.redisUrl.empty()) throw std::invalid_argument("--rebuild-ranks needs --redis");
    return line;
}

} // namespace sr_server
