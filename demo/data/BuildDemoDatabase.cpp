// Builds an SQLite database file from SQL scripts: build_demo_database <output> <script>...
// The database is written under a temporary name and renamed into place only when every
// script ran, so a failed build never leaves a half-made database behind.
#include <sqlite3.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool readFile(const char* path, std::string& text)
{
    // The file is read in binary, so the script text reaches SQLite byte for byte.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool run(sqlite3* db, const std::string& sql, const char* what)
{
    char* message = nullptr;
    // sqlite3_exec runs every statement in the text, so one script file may hold many statements.
    // On failure SQLite allocates message, which is freed below.
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "build_demo_database: %s: %s\n", what, message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return false;
}

bool build(const std::string& file, int scriptCount, char** scripts)
{
    sqlite3* db = nullptr;
    // db may be set even when opening fails, so it is closed on this path too.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "build_demo_database: cannot create %s: %s\n", file.c_str(), sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    // All scripts run in one transaction. The first failure stops the loop and skips COMMIT, and
    // closing with the transaction still open rolls it back.
    bool ok = run(db, "BEGIN", "begin");
    for (int i = 0; ok && i < scriptCount; ++i) {
        std::string sql;
        if (!readFile(scripts[i], sql)) {
            std::fprintf(stderr, "build_demo_database: cannot read %s\n", scripts[i]);
            ok = false;
        } else {
            ok = run(db, sql, scripts[i]);
        }
    }
    ok = ok && run(db, "COMMIT", "commit");
    // The build counts as successful only if the commit succeeded and the close succeeded.
    return sqlite3_close(db) == SQLITE_OK && ok;
}

} // namespace

int main(int argc, char** argv)
{
    // An output path and at least one script are required. Exit code 2 is for usage errors and 1
    // for a failed build.
    if (argc < 3) {
        std::fprintf(stderr, "usage: build_demo_database <output> <script.sql>...\n");
        return 2;
    }
    const std::string output = argv[1];
    const std::string partial = output + ".partial";
    // A leftover partial file from an earlier failed run is removed so the new build starts from
    // an empty database.
    std::remove(partial.c_str());
    if (!build(partial, argc - 2, argv + 2)) {
        std::remove(partial.c_str());
        return 1;
    }
    // Only a completed build is renamed onto the output path. If the rename fails, the partial
    // file is removed.
    if (std::rename(partial.c_str(), output.c_str()) != 0) {
        std::perror("build_demo_database: rename");
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}
