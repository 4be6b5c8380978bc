// A private PostgreSQL cluster for one test program: a temporary directory,
// a Unix socket there and no TCP port, stopped and removed at exit.
#pragma once

#include <string>

namespace sr_test {

class PgCluster {
public:
    // The program's cluster, started on first use; nullptr when PostgreSQL is not
    // installed or would not start (why goes to *reason).
    static PgCluster* shared(std::string* reason);

    // A new empty database; its URL for the server's --db.
    std::string freshDatabase();
    // Drops a database made by freshDatabase, cutting off whoever is connected.
    void dropDatabase(const std::string& url);

    explicit PgCluster(std::string dir);
    ~PgCluster();

private:
    std::string dir_;
    int databases_ = 0;
};

// CI=true: a missing PostgreSQL fails the tests instead of skipping them.
bool onCi();

} // namespace sr_test
