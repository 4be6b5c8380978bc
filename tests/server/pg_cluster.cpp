/*
 * Creates a throwaway PostgreSQL server on first request and hands out numbered databases in it.
 * PgCluster::shared runs startCluster once behind a mutex and keeps either the cluster or the
 * reason for failure. Databases are created and dropped over short administrative connections to
 * the cluster's Unix socket. The PgCluster object owns the directory from before initdb runs, so
 * its destructor cleans up after a half-finished start as well as at program exit.
 */
#include "pg_cluster.h"

#include "process.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace fs = std::filesystem;

namespace sr_test {

namespace {

// initdb and pg_ctl are not on PATH in Debian's packaging; take the newest server.
std::string pgBinary(const std::string& name)
{
    if (auto found = onPath(name); !found.empty()) return found;
    std::string best;
    std::error_code ec;
    // With an error code passed, a missing directory gives an empty loop instead of an exception,
    // and the empty result tells startCluster that the tool was not found.
    for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        auto candidate = version.path() / "bin" / name;
        if (fs::exists(candidate) && candidate.string() > best) best = candidate;
    }
    return best;
}

// PostgreSQL refuses to run as root: as root, run its tools as the postgres user.
std::vector<std::string> asClusterOwner(std::vector<std::string> argv)
{
    if (geteuid() != 0) return argv;
    // The "--" ends runuser's own options, so flags such as -D reach the PostgreSQL tool.
    argv.insert(argv.begin(), {"runuser", "-u", "postgres", "--"});
    return argv;
}

std::unique_ptr<PgCluster> startCluster(std::string* reason)
{
    std::string initdb = pgBinary("initdb"), pgctl = pgBinary("pg_ctl");
    if (initdb.empty() || pgctl.empty()) {
        *reason = "initdb or pg_ctl not found (Debian package postgresql)";
        return nullptr;
    }
    std::string pattern = (fs::temp_directory_path() / "sr-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        *reason = "cannot make a temporary directory";
        return nullptr;
    }
    const std::string dir = pattern;
    // From here each early return destroys the cluster object, which removes the directory.
    auto cluster = std::make_unique<PgCluster>(dir);
    // mkdtemp gives a directory only its creator can enter, so as root it must be handed to
    // postgres before initdb writes there.
    if (geteuid() == 0) {
        passwd* owner = getpwnam("postgres");
        if (!owner || chown(dir.c_str(), owner->pw_uid, owner->pw_gid) != 0) {
            *reason = "running as root and no postgres user to own the cluster";
            return nullptr;
        }
    }
    if (runProgram(asClusterOwner({initdb, "-A", "trust", "-U", "sr", "-D", dir + "/data", "--no-sync", "-E",
                                   "UTF8", "--locale=C"}),
                   "/dev/null") != 0) {
        *reason = "initdb failed";
        return nullptr;
    }
    // fsync=off only spares the shared disk: the tests stop servers, never the cluster.
    if (runProgram(asClusterOwner({pgctl, "-D", dir + "/data", "-l", dir + "/server.log", "-w", "-o",
                                   "-k " + dir + " -c listen_addresses='' -c fsync=off", "start"}),
                   "/dev/null") != 0) {
        *reason = "pg_ctl start failed; see " + dir + "/server.log";
        return nullptr;
    }
    // pg_ctl's -w waited until the server was up, so callers can connect at once.
    return cluster;
}

} // namespace

bool onCi()
{
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

PgCluster* PgCluster::shared(std::string* reason)
{
    static std::mutex mutex;
    static std::unique_ptr<PgCluster> cluster;
    static bool tried = false;
    static std::string why;
    std::lock_guard lock(mutex);
    if (!tried) {
        // Set before the attempt, so a failed start is not repeated: later callers get nullptr and
        // the same stored reason.
        tried = true;
        cluster = startCluster(&why);
    }
    if (!cluster && reason) *reason = why;
    return cluster.get();
}

PgCluster::PgCluster(std::string dir) : dir_(std::move(dir)) {}

PgCluster::~PgCluster()
{
    // No pid file means the server never started. An immediate stop skips the shutdown checkpoint,
    // as the data is deleted next, and -w holds the removal back until the server has gone.
    if (fs::exists(dir_ + "/data/postmaster.pid"))
        runProgram(asClusterOwner({pgBinary("pg_ctl"), "-D", dir_ + "/data", "-m", "immediate", "-w", "stop"}),
                   "/dev/null");
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

namespace {

void administer(const std::string& dir, const std::string& sql)
{
    // A host that starts with a slash makes libpq use the Unix socket in that directory.
    // Connecting to the postgres database leaves the one being dropped free of this connection.
    std::string admin = "host=" + dir + " user=sr dbname=postgres";
    PGconn* conn = PQconnectdb(admin.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message is copied first because PQfinish frees the connection's text.
        std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot reach the test cluster: " + message);
    }
    PGresult* r = PQexec(conn, sql.c_str());
    bool done = PQresultStatus(r) == PGRES_COMMAND_OK;
    std::string message = PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(conn);
    if (!done) throw std::runtime_error(sql + " failed: " + message);
}

} // namespace

std::string PgCluster::freshDatabase()
{
    std::string name = "t";
    name += std::to_string(++databases_);
    administer(dir_, "CREATE DATABASE " + name);
    return "postgresql:///" + name + "?host=" + dir_ + "&user=sr";
}

void PgCluster::dropDatabase(const std::string& url)
{
    const std::string prefix = "postgresql:///";
    std::string name = url.substr(prefix.size(), url.find('?') - prefix.size());
    administer(dir_, "DROP DATABASE " + name + " WITH (FORCE)");
}

} // namespace sr_test
