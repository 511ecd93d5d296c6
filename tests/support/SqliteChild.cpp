// Runs SQL on a database file from a process of its own, as another program that shares the file does: its locks
// are its own, and so is what SQLite does as it closes the file. Usage: dorvane_sqlite_child FILE SQL. Waits for no
// lock; exits with SQLite's code of the open or of the SQL (0 when it ran).
#include <sqlite3.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE SQL\n", argv[0]);
        return 64;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, argv[2], nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        std::fprintf(stderr, "%s\n", db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return rc;
}
