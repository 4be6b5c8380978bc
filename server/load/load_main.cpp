// sniper-rescue-load: fills a server with players over loopback, then measures
// each endpoint and, for scale, a bare handler on the same HTTP side.
#include "load_plan.h"

#include "http_server.h"
#include "sr_server/seed_players.h"
#include "sr_server/server.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <regex>
#include <thread>

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// Drives a server through timed phases in a fixed order and prints one table of rates and
// latencies. The target is a given URL or a server started in this process, unless the plan asks
// only for the bare handler, which then runs until a signal. Device login comes first because it
// fills the token list that the later server phases send; saves also carry a version per player
// from one call to the next. The bare handler is measured last, at the same client counts, so each
// rate can be shown as a share of it.
const std::string kTitle = "5A3F";

struct Target {
    std::string host;
    int port;
};

// `sent` counts finished calls, failed ones included, and the percentiles cover them all; only
// `perSecond` is limited to acknowledged calls.
struct PhaseResult {
    std::string name;
    int clients = 0;
    int64_t sent = 0;
    int64_t acknowledged = 0;
    double seconds = 0;
    double p50ms = 0;
    double p99ms = 0;
    double perSecond() const { return seconds > 0 ? acknowledged / seconds : 0; }
};

// One call of a phase: client number, its k-th request, its connection; true when acknowledged.
using Call = std::function<bool(int client, int64_t k, httplib::Client& http)>;

// Each client is a thread with one connection that sends its next request only after the last one
// returned, so at most `clients` requests are in flight.
PhaseResult runPhase(const std::string& name, const Target& target, int64_t total, int clients,
                     double maxSeconds, const Call& call)
{
    // Sized before the threads start: thread c touches only slot c, and the slots are read after
    // the joins, so no lock is needed.
    std::vector<std::vector<float>> latencies(clients);
    std::vector<int64_t> acks(clients, 0);
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(maxSeconds);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            httplib::Client http(target.host, target.port);
            http.set_keep_alive(true);
            http.set_tcp_nodelay(true);
            http.set_read_timeout(30);
            // Client c sends requests c, c + clients, c + 2 clients, ...
            for (int64_t k = 0; c + k * clients < total && Clock::now() < deadline; ++k) {
                // With 10 requests and 4 clients, client 1 sends 1, 5 and 9, and client 3 sends 3
                // and 7. The deadline is checked only between calls, so a call under way at the
                // limit still finishes and is counted.
                auto t0 = Clock::now();
                bool ok = call(c, k, http);
                latencies[c].push_back(std::chrono::duration<float, std::micro>(Clock::now() - t0).count());
                if (ok) ++acks[c];
            }
        });
    for (auto& t : threads) t.join();
    PhaseResult r;
    r.name = name;
    r.clients = clients;
    // Measured after the joins, so the time runs until the slowest client is done.
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<float> all;
    for (int c = 0; c < clients; ++c) {
        all.insert(all.end(), latencies[c].begin(), latencies[c].end());
        r.acknowledged += acks[c];
    }
    r.sent = static_cast<int64_t>(all.size());
    // Takes the sample at index p * (n - 1), rounded down: of 200 samples, p50 is index 99 and p99
    // index 197. The empty check also keeps `size() - 1` from wrapping. `nth_element` reorders the
    // samples, which does not disturb the next call, and the division turns microseconds into
    // milliseconds.
    auto percentile = [&](double p) {
        if (all.empty()) return 0.0;
        auto at = all.begin() + static_cast<ptrdiff_t>(p * (all.size() - 1));
        std::nth_element(all.begin(), at, all.end());
        return *at / 1000.0;
    };
    r.p50ms = percentile(0.50);
    r.p99ms = percentile(0.99);
    return r;
}

httplib::Headers bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

// The result is empty when no response came back, so it must be tested before the status is read.
bool acknowledged(const httplib::Result& r) { return r && r->status == 200; }

// The same HTTP side with one handler and nothing behind it: the ceiling of this stack here.
class BareServer {
public:
    // The one reply function is passed in both forms the HTTP side takes; the optional form always
    // holds a reply.
    explicit BareServer(int threads)
        : http_(config(threads), bare, [](const sr_server::HttpRequest& r) { return std::optional(bare(r)); })
    {
    }
    int port() const { return http_.port(); }

private:
    // Answered where a kept page is: on the I/O thread.
    static sr_server::Reply bare(const sr_server::HttpRequest&) { return {200, R"({"ok":true})", {}}; }
    static sr_server::HttpServerConfig config(int threads)
    {
        sr_server::HttpServerConfig c;
        c.handlerThreads = threads;
        return c;
    }
    sr_server::HttpServer http_;
};

// The bare handler for a generator of another's, in the same minutes as the server it is read beside.
int serveBare(int threads)
{
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr); // before the server's threads start, so they inherit it
    BareServer bare(threads);
    std::printf("listening http://127.0.0.1:%d\n", bare.port());
    // Stdout to a pipe is buffered in full, so without the flush a script waiting for the port
    // would see nothing until exit.
    std::fflush(stdout);
    int signal = 0;
    // Takes the blocked signal as a return value instead of dying from it, so `bare` is destroyed
    // in the normal way.
    sigwait(&stop, &signal);
    return 0;
}

// One token a line, readable by this user only: they open the players' accounts.
void writeTokens(const std::string& path, const std::vector<std::string>& tokens)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + path);
    std::string text;
    // A player whose login failed has an empty token and gets no line, so a line's place in the
    // file is not a player number.
    for (const auto& token : tokens)
        if (!token.empty()) text += token + "\n";
    // A short write counts as a failure, and the file is closed before the throw.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!written) throw std::runtime_error("cannot write " + path);
}

// The last column is the rate divided by the bare rate at the same client count: 500 against 2000
// prints 0.25. Without a bare rate it prints 0.
void print(const std::vector<PhaseResult>& results, const std::map<int, double>& bareRates)
{
    std::printf("%-14s %8s %9s %9s %10s %8s %8s %8s\n", "endpoint", "clients", "requests", "acked", "acked/s",
                "p50 ms", "p99 ms", "of bare");
    for (const auto& r : results) {
        double bare = bareRates.count(r.clients) ? bareRates.at(r.clients) : 0;
        std::printf("%-14s %8d %9lld %9lld %10.0f %8.2f %8.2f %8.2f\n", r.name.c_str(), r.clients,
                    static_cast<long long>(r.sent), static_cast<long long>(r.acknowledged), r.perSecond(), r.p50ms,
                    r.p99ms, bare > 0 ? r.perSecond() / bare : 0.0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    sr_load::LoadPlan plan;
    try {
        plan = sr_load::parseLoadPlan(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "sniper-rescue-load: %s\n%s", e.what(), sr_load::loadUsage());
        return 2;
    }
    // Zero in the plan means derive it: 32 clients and 8 write clients give 36 handler threads,
    // more than can have a request open at once.
    const int serverThreads =
        plan.serverThreads ? plan.serverThreads : std::max(plan.clients, plan.writeClients) + 4;
    if (plan.serveBare) return serveBare(serverThreads);

    std::filesystem::path scratch;
    std::unique_ptr<sr_server::Server> server;
    Target target;
    if (plan.url.empty()) {
        if (plan.db.empty()) {
            // `mkdtemp` writes the chosen name over the X's, so it needs a buffer of its own.
            // `scratch` is set only here, which keeps the cleanup at the end away from a store the
            // caller named.
            std::string pattern = (std::filesystem::temp_directory_path() / "sr-load-XXXXXX").string();
            if (!mkdtemp(pattern.data())) return 1;
            scratch = pattern;
            plan.db = "sqlite:" + (scratch / "load.db").string();
        }
        // Seeding has to precede the server's start, and the seeder takes a plain path, hence the
        // cut prefix. The scores are scattered, not rising: player 200 gets 1583800 % 1000003 =
        // 583797. The `LL` keeps the product from overflowing an int at large counts.
        if (plan.seeded > 0) {
            const auto t0 = Clock::now();
            sr_server::seedSqlitePlayers(
                plan.db.substr(std::string("sqlite:").size()), plan.seeded,
                [](int i) { return sr_server::SeededPlayer{"seeded player", (i * 7919LL) % 1000003}; }, 0);
            std::printf("seeded %d players in %.1f s\n", plan.seeded,
                        std::chrono::duration<double>(Clock::now() - t0).count());
        }
        sr_server::ServerConfig config;
        config.dbUrl = plan.db;
        config.titleId = kTitle;
        // Zeros turn the limits off; all clients here share the loopback address and would soon
        // use up a limit per address.
        config.rateLimits = {0, 0, 0};
        config.threads = serverThreads;
        std::string error;
        server = sr_server::Server::start(config, &error);
        if (!server) {
            std::fprintf(stderr, "sniper-rescue-load: %s\n", error.c_str());
            return 1;
        }
        target = {"127.0.0.1", server->port()};
    } else {
        std::smatch m;
        std::regex_match(plan.url, m, std::regex(R"(http://(\[[^\]]+\]|[^:/]+):(\d+)/?)"));
        target = {m[1], std::stoi(m[2])};
    }
    std::printf("target %s:%d  players %d  clients %d (writes %d)  requests %d per endpoint  cores %u\n",
                target.host.c_str(), target.port, plan.players, plan.clients, plan.writeClients, plan.requests,
                std::thread::hardware_concurrency());
    std::fflush(stdout);

    const int P = plan.players;
    // No more clients than players, so that each client has at least one player of its own.
    const int C = std::min(plan.clients, P), W = std::min(plan.writeClients, P);
    std::vector<std::string> tokens(P);
    // The version each player's next save will expect. Only the client that owns the player writes
    // its entry.
    std::vector<int64_t> versions(P, 0);
    // Client c of n only ever takes players c, c + n, c + 2n, ...: a save knows its version.
    auto player = [&](int c, int64_t k, int n) {
        // Each client cycles through P / n players. With 10 players and 4 clients, client 1 takes
        // 1, 5, 1, 5, and players 8 and 9 are not used.
        return static_cast<int>((c + int64_t{n} * (k % std::max(1, P / n))) % P);
    };
    std::vector<PhaseResult> results;

    results.push_back(runPhase("device login", target, P, W, plan.maxSecondsPerPhase,
                               [&](int c, int64_t k, httplib::Client& http) {
        // One request per player, so p is simply the request's number. A login that fails or is
        // cut off by the time limit leaves its token empty, and later phases still call with it.
        int p = static_cast<int>(c + k * W);
        char device[32];
        // `firstPlayer` shifts the ids: 1000 with p = 5 gives `load-device-0000001005`.
        std::snprintf(device, sizeof device, "load-device-%010lld", plan.firstPlayer + static_cast<long long>(p));
        json body{{"titleId", kTitle}, {"provider", "android"}, {"deviceId", device},
                  {"deviceName", "load"}, {"os", "load"}, {"create", true}};
        auto r = http.Post("/v1/auth/device", body.dump(), "application/json");
        if (!acknowledged(r)) return false;
        tokens[p] = json::parse(r->body)["sessionToken"];
        return true;
    }));
    if (!plan.tokensOut.empty()) writeTokens(plan.tokensOut, tokens);
    results.push_back(runPhase("stat", target, P, W, plan.maxSecondsPerPhase,
                               [&](int c, int64_t k, httplib::Client& http) {
        int p = static_cast<int>(c + k * W);
        json body{{"stats", {{{"name", "TotalScore"}, {"value", (p * 7919LL) % 1000003}}}}};
        return acknowledged(http.Post("/v1/stats", bearer(tokens[p]), body.dump(), "application/json"));
    }));
    results.push_back(runPhase("save", target, plan.requests, W, plan.maxSecondsPerPhase,
                               [&](int c, int64_t k, httplib::Client& http) {
        int p = player(c, k, W);
        // The record changes with the version: 23 gives level 4 and a score of 1150.
        json record{{"LevelCompleted", 1 + versions[p] % 10}, {"TotalScores", versions[p] * 50},
                    {"PlayerName", "load"}, {"SetPlayerName", true}};
        // The record travels as a string inside the body, so it is encoded twice. A failed save
        // leaves the version alone, so the player's next try repeats the same request id.
        json body{{"value", record.dump()}, {"expectedVersion", versions[p]},
                  {"requestId", "load-" + std::to_string(p) + "-" + std::to_string(versions[p])}};
        auto r = http.Put("/v1/user-data/GameData", bearer(tokens[p]), body.dump(), "application/json");
        if (!acknowledged(r)) return false;
        // The server's new version is kept for the next save, which would otherwise expect an
        // outdated one.
        versions[p] = json::parse(r->body)["version"];
        return true;
    }));
    results.push_back(runPhase("top-100", target, plan.requests, C, plan.maxSecondsPerPhase,
                               [&](int c, int64_t k, httplib::Client& http) {
        return acknowledged(http.Get("/v1/leaderboards/TotalScore?start=0&max=100", bearer(tokens[player(c, k, C)])));
    }));
    results.push_back(runPhase("around-me", target, plan.requests, C, plan.maxSecondsPerPhase,
                               [&](int c, int64_t k, httplib::Client& http) {
        // Spreads the reads over the players: of 1000, player 3 becomes 23757 % 1000 = 757.
        // Clients may meet on one player here, as tokens are only read.
        return acknowledged(http.Get("/v1/leaderboards/TotalScore/around-me?count=10",
                                     bearer(tokens[(player(c, k, C) * 7919LL) % P])));
    }));

    // The bare handler at each client count used above: each endpoint is read against its own.
    std::map<int, double> bareRates;
    {
        BareServer bare(serverThreads);
        // The set drops a repeat, so equal read and write counts are measured once.
        for (int clients : std::set<int>{C, W}) {
            PhaseResult r = runPhase("bare handler", {"127.0.0.1", bare.port()}, plan.requests, clients,
                                     plan.maxSecondsPerPhase, [](int, int64_t, httplib::Client& http) {
                return acknowledged(http.Get("/bare"));
            });
            r.clients = clients;
            bareRates[clients] = r.perSecond();
            results.push_back(r);
        }
    }
    print(results, bareRates);

    // The server closes its store before the directory holding it is removed.
    if (server) server->stop();
    if (!scratch.empty()) std::filesystem::remove_all(scratch);
    return 0;
}
