#pragma once
// The store kept in one SQLite file. Every set is its own transaction, synced
// before it returns, so a value survives the process dying right after.

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/store/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace wrapline {

struct SqliteOpenResult;

class SqliteStore : public Store {
public:
    // Opens the file at `path`, creating it if missing. Another copy of the
    // game holding the file is waited for, up to kBusyTimeoutMs.
    static SqliteOpenResult open(const std::string& path, Log& log);

    static constexpr int kBusyTimeoutMs = 2000;

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool has_key(const std::string& key) const override;
    int get_int(const std::string& key, int fallback = 0) const override;
    std::string get_text(const std::string& key, const std::string& fallback = "") const override;
    void set_int(const std::string& key, int value) override;
    void set_text(const std::string& key, const std::string& value) override;
    void set_int_if_absent(const std::string& key, int value) override;
    void raise_int(const std::string& key, int value) override;
    std::map<std::string, StoreValue> entries() const override;

    const std::string& path() const { return path_; }

private:
    struct Row;
    SqliteStore(std::string path, sqlite3* db, sqlite3_stmt* get, sqlite3_stmt* set, Log& log);
    bool read(const std::string& key, Row& row) const;
    void write(const std::string& key, const int* number, const std::string* text);
    // Runs one statement binding ?1 to `key` and ?2 to `value`.
    void write_int(const char* sql, const std::string& key, int value);
    static SqliteOpenResult open_once(const std::string& path, Log& log);

    std::string path_;
    sqlite3* db_;
    sqlite3_stmt* get_;
    sqlite3_stmt* set_;
    Log& log_;
};

struct SqliteOpenResult {
    std::unique_ptr<SqliteStore> store;  // null when the file could not be used
    std::string error;                   // why, in a few words
    // The file itself is unusable (not a database, damaged, wrong tables), as
    // opposed to a passing trouble (locked, disk full) that would not be cured
    // by moving the file aside.
    bool file_at_fault = false;
    // Another connection held a lock: trying again later may well work.
    bool busy = false;
};

}  // namespace wrapline
