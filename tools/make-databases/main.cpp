// Builds one shipped database file from a schema script: make-databases <script.sql> <output.s3db>.
// The file is written under a temporary name and renamed into place only when the whole script ran, so a failed
// build never leaves a half-made database behind.

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool readScript(const std::filesystem::path& path, std::string& script) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    script = text.str();
    return true;
}

bool runScript(const std::filesystem::path& path, const std::string& script) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // SQLite can hand back a handle even when opening fails, so the message is read from it first
    // and it is then closed on this path too.
    if (sqlite3_open_v2(path.string().c_str(), &db, flags, nullptr) != SQLITE_OK) {
        std::cerr << "make-databases: cannot create " << path << ": " << sqlite3_errmsg(db) << '\n';
        sqlite3_close(db);
        return false;
    }
    // One transaction around the whole script makes it all or nothing, so the script must not
    // issue its own BEGIN. The line break before COMMIT keeps a closing "--" comment in the script
    // from swallowing it.
    const std::string all = "BEGIN;\n" + script + "\nCOMMIT;";
    char* message = nullptr;
    const bool ok = sqlite3_exec(db, all.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok) {
        std::cerr << "make-databases: " << (message != nullptr ? message : "unknown error") << '\n';
    }
    sqlite3_free(message);
    // The close comes first in the expression so that it also runs after a failed script; an error
    // while closing counts as failure too.
    return sqlite3_close(db) == SQLITE_OK && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-databases <script.sql> <output.s3db>\n";
        return 2;
    }
    const std::filesystem::path scriptPath(argv[1]);
    const std::filesystem::path outputPath(argv[2]);
    std::string script;
    if (!readScript(scriptPath, script)) {
        std::cerr << "make-databases: cannot read " << scriptPath << '\n';
        return 1;
    }
    // The suffix is appended to the full name, so out.s3db becomes out.s3db.tmp in the same folder
    // and the later rename stays within one file system.
    std::filesystem::path temporary = outputPath;
    temporary += ".tmp";
    std::error_code ignored;
    // A leftover from an interrupted build has to go, because opening would reuse it and the
    // script would meet the old tables. The error code overload keeps a missing file from raising
    // an exception.
    std::filesystem::remove(temporary, ignored);
    if (!runScript(temporary, script)) {
        std::filesystem::remove(temporary, ignored);
        return 1;
    }
    std::error_code error;
    std::filesystem::rename(temporary, outputPath, error);
    if (error) {
        std::cerr << "make-databases: cannot write " << outputPath << ": " << error.message() << '\n';
        std::filesystem::remove(temporary, ignored);
        return 1;
    }
    return 0;
}
