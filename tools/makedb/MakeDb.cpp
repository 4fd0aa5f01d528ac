// Builds an SQLite database file from an SQL source, for the files that ship
// with the program. Any earlier output is replaced; on an error no output is left.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sqlite3.h>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

class EMakeDbError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads in binary mode, so line ends reach SQLite unchanged. An empty source gives an empty
// string, not an error.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw EMakeDbError("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ExecuteInto(const std::filesystem::path& output, const std::string& sql)
{
    sqlite3* db = nullptr;
    int result =
        sqlite3_open_v2(output.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The SQL runs only on an opened database, and execution stops at the first statement that
    // fails.
    if (result == SQLITE_OK)
        result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    // Copied before the close, because the message belongs to the connection. The handle is null
    // when SQLite could not allocate it, and then the text comes from the result code.
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
    // The close also runs after a failed open or statement; its own error is reported only if
    // nothing failed earlier.
    if (sqlite3_close(db) != SQLITE_OK && result == SQLITE_OK)
        throw EMakeDbError("cannot close " + output.string());
    if (result != SQLITE_OK)
        throw EMakeDbError(output.string() + ": " + message);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: notavo_makedb <sql file> <output db>\n";
        return 2;
    }
    // Declared outside the try block so that the handler can delete the partial output.
    const std::filesystem::path output = argv[2];
    try {
        const std::string sql = ReadFile(argv[1]);
        // Without this the SQL would run on top of an earlier database. Removing a file that does
        // not exist is no error.
        std::filesystem::remove(output);
        ExecuteInto(output, sql);
    } catch (const std::exception& error) {
        // The overload with an error code does not throw, so the first error is still printed.
        std::error_code ignored;
        std::filesystem::remove(output, ignored);
        std::cerr << "notavo_makedb: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
