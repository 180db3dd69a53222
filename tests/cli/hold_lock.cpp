// Another program holding a preference file's lock, as a backup or sync tool does: hold_lock FILE SECONDS READY
// takes the file's exclusive lock (nobody else reads or writes it meanwhile), writes READY, waits, and lets go.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: hold_lock FILE SECONDS READY\n");
        return 2;
    }
    sqlite3* db = nullptr;
    // The game may be in the middle of a write: its lock is waited for (it holds one for milliseconds).
    if (sqlite3_open(argv[1], &db) != SQLITE_OK || sqlite3_busy_timeout(db, 10000) != SQLITE_OK ||
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS held (a)", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "hold_lock: %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    std::ofstream(argv[3]) << "held\n";
    std::this_thread::sleep_for(std::chrono::duration<double>(std::atof(argv[2])));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
}
