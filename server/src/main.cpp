// sniper-rescue-server: prints where it listens, serves until SIGTERM or SIGINT.
#include "command_line.h"

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv)
{
    sr_server::CommandLine line;
    try {
        line = sr_server::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "sniper-rescue-server: %s\n%s", e.what(), sr_server::usage());
        return 2;
    }
    if (line.help) {
        std::fputs(sr_server::usage(), stdout);
        return 0;
    }
    // From the environment, not the command line, which every local user can read.
    if (const char* password = std::getenv("SR_REDIS_PASSWORD")) line.config.redisPassword = password;

    // The signals are taken by sigwait below, not by a handler, so block them first:
    // every thread the server starts inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::string error;
    auto server = sr_server::Server::start(line.config, &error);
    if (!server) {
        std::fprintf(stderr, "sniper-rescue-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("listening http://%s:%d\n", line.config.host.c_str(), server->port());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    std::fprintf(stderr, "sniper-rescue-server: stopping on signal %d\n", received);
    server->stop();
    return 0;
}
