#include "engine/store/sqlite_store.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <functional>
#include <set>
#include <thread>

namespace wrapline {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'text')),"
    " int_value INTEGER,"
    " text_value TEXT)";
constexpr const char* kGet = "SELECT kind, int_value, text_value FROM prefs WHERE key = ?1";
constexpr const char* kSet =
    "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind,"
    " int_value = excluded.int_value, text_value = excluded.text_value";
constexpr const char* kSetIfAbsent =
    "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, 'int', ?2, NULL)"
    " ON CONFLICT (key) DO NOTHING";
// The comparison reads the value as get_int does: no integer reads as 0.
constexpr const char* kRaise =
    "UPDATE prefs SET kind = 'int', int_value = ?2, text_value = NULL WHERE key = ?1 AND"
    " (CASE WHEN kind = 'int' AND int_value BETWEEN -2147483648 AND 2147483647 THEN int_value ELSE 0 END) < ?2";

bool is_busy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// Troubles that come and go; the file may be perfectly good. A disk that is
// full or failing says nothing of the file: moving it aside would lose it.
bool is_passing_trouble(int code, int system_error) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_INTERRUPT:
            return true;
        case SQLITE_CANTOPEN:
            // A side file that cannot be made for want of room or handles.
            return system_error == ENOSPC || system_error == EDQUOT || system_error == EIO ||
                   system_error == ENOMEM || system_error == EMFILE || system_error == ENFILE;
        default:
            return false;
    }
}

// Leaves a cached statement ready for the next call, whatever happened.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// Runs `sql` and hands each row to `on_row`; returns the SQLite result code.
int each_row(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& on_row) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) on_row(statement);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string column_text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Bound by length, so texts with zero bytes inside come back whole.
int bind_text(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

struct Failure {
    std::string reason;
    bool file_at_fault = true;
    bool busy = false;
};

Failure failure_of(sqlite3* db, int rc) {
    const int system_error = db ? sqlite3_system_errno(db) : 0;
    return Failure{db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), !is_passing_trouble(rc, system_error), is_busy(rc)};
}

// The prefs table must be ours; a file holding other tables is not a prefs file.
bool schema_is_ours(sqlite3* db, Failure& failure) {
    std::set<std::string> tables;
    int rc = each_row(db, "SELECT name FROM sqlite_master WHERE type = 'table'"
                          " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                      [&](sqlite3_stmt* row) { tables.insert(column_text(row, 0)); });
    if (rc != SQLITE_OK) {
        failure = failure_of(db, rc);
        return false;
    }
    if (tables.empty()) return true;  // new file: the table is made next
    if (!tables.contains("prefs")) {
        failure = {"it holds tables but no prefs table", true};
        return false;
    }
    std::set<std::string> columns;
    std::set<std::string> key_columns;
    rc = each_row(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) {
        std::string name = column_text(row, 1);
        if (sqlite3_column_int(row, 5) > 0) key_columns.insert(name);
        columns.insert(std::move(name));
    });
    if (rc != SQLITE_OK) {
        failure = failure_of(db, rc);
        return false;
    }
    for (const char* needed : {"key", "kind", "int_value", "text_value"}) {
        if (!columns.contains(needed)) {
            failure = {std::string("its prefs table has no ") + needed + " column", true};
            return false;
        }
    }
    if (key_columns != std::set<std::string>{"key"}) {
        failure = {"its prefs table is not keyed by key alone", true};
        return false;
    }
    return true;
}

}  // namespace

struct SqliteStore::Row {
    bool is_int = false;
    sqlite3_int64 number = 0;
    std::string text;
};

SqliteOpenResult SqliteStore::open(const std::string& path, Log& log) {
    // The busy handler is not asked where waiting could deadlock (each of two
    // copies making one fresh file holds a read lock the other's first write
    // waits for): SQLite says "database is locked" at once. The whole open is
    // tried again instead, within the same time-out.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    while (true) {
        SqliteOpenResult opened = open_once(path, log);
        if (opened.store || !opened.busy || std::chrono::steady_clock::now() >= give_up) return opened;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

SqliteOpenResult SqliteStore::open_once(const std::string& path, Log& log) {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    auto fail = [&](Failure failure) {
        sqlite3_finalize(get);
        sqlite3_finalize(set);
        sqlite3_close(db);
        return SqliteOpenResult{nullptr, std::move(failure.reason), failure.file_at_fault, failure.busy};
    };
    auto sqlite_failure = [&](int rc) { return failure_of(db, rc); };

    // No SQLITE_OPEN_NOFOLLOW: it refuses a link anywhere on the path, the
    // data folder's own included. The opener checks the file's entries instead.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(sqlite_failure(rc));
    sqlite3_extended_result_codes(db, 1);
    // A connection closing with a log open merges the log into the file: not
    // wanted while the file may still turn out bad and be moved aside whole.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another copy of the game may hold the file for a moment.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Checked before anything is written, so a bad file is left as it was found.
    std::string verdict;
    rc = each_row(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
        if (verdict.empty()) verdict = column_text(row, 0);
    });
    if (rc != SQLITE_OK) return fail(sqlite_failure(rc));
    if (verdict != "ok") {
        // The check reports one problem a line; the store's report is one line.
        for (size_t at = verdict.find('\n'); at != std::string::npos; at = verdict.find('\n', at))
            verdict.replace(at, 1, "; ");
        return fail({"it is damaged (" + verdict + ")", true});
    }
    Failure failure;
    if (!schema_is_ours(db, failure)) return fail(std::move(failure));

    std::string journal;
    rc = each_row(db, "PRAGMA journal_mode = WAL",
                  [&](sqlite3_stmt* row) { journal = column_text(row, 0); });
    if (rc != SQLITE_OK) return fail(sqlite_failure(rc));
    if (journal != "wal") {
        // A rollback journal with full syncs is just as durable, only slower.
        log.warning("store: " + path + " could not use a write-ahead log, keeps a " + journal +
                    " journal");
    }
    // FULL syncs the log at every commit: a set survives power loss, not only a crash.
    rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db, kGet, -1, SQLITE_PREPARE_PERSISTENT, &get, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db, kSet, -1, SQLITE_PREPARE_PERSISTENT, &set, nullptr);
    if (rc != SQLITE_OK) return fail(sqlite_failure(rc));
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    return {std::unique_ptr<SqliteStore>(new SqliteStore(path, db, get, set, log)), {}, false};
}

SqliteStore::SqliteStore(std::string path, sqlite3* db, sqlite3_stmt* get, sqlite3_stmt* set, Log& log)
    : path_(std::move(path)), db_(db), get_(get), set_(set), log_(log) {}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_close(db_);
}

bool SqliteStore::read(const std::string& key, Row& row) const {
    ResetOnExit reset{get_};
    bind_text(get_, 1, key);
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        log_.error("store: could not read " + key + " from " + path_ + ": " + sqlite3_errmsg(db_));
        return false;
    }
    std::string kind = column_text(get_, 0);
    row.is_int = kind == "int";
    if (row.is_int) {
        row.number = sqlite3_column_int64(get_, 1);
    } else {
        row.text = column_text(get_, 2);
    }
    return true;
}

bool SqliteStore::has_key(const std::string& key) const {
    Row row;
    return read(key, row);
}

int SqliteStore::get_int(const std::string& key, int fallback) const {
    Row row;
    if (!read(key, row) || !row.is_int) return fallback;
    // Only we write this file, but a value edited in from outside may not fit.
    if (row.number < INT_MIN || row.number > INT_MAX) return fallback;
    return static_cast<int>(row.number);
}

std::string SqliteStore::get_text(const std::string& key, const std::string& fallback) const {
    Row row;
    if (!read(key, row) || row.is_int) return fallback;
    return row.text;
}

void SqliteStore::write(const std::string& key, const int* number, const std::string* text) {
    ResetOnExit reset{set_};
    int rc = bind_text(set_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(set_, 2, number ? "int" : "text", -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = number ? sqlite3_bind_int64(set_, 3, *number) : bind_text(set_, 4, *text);
    // Autocommit: the step is the whole transaction, synced when it returns.
    if (rc == SQLITE_OK) rc = sqlite3_step(set_);
    if (rc != SQLITE_DONE) {
        log_.error("store: could not save " + key + " to " + path_ + ": " + sqlite3_errmsg(db_));
    }
}

void SqliteStore::set_int(const std::string& key, int value) { write(key, &value, nullptr); }

void SqliteStore::set_text(const std::string& key, const std::string& value) { write(key, nullptr, &value); }

void SqliteStore::write_int(const char* sql, const std::string& key, int value) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = bind_text(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) log_.error("store: could not save " + key + " to " + path_ + ": " + sqlite3_errmsg(db_));
    sqlite3_finalize(statement);
}

void SqliteStore::set_int_if_absent(const std::string& key, int value) { write_int(kSetIfAbsent, key, value); }

void SqliteStore::raise_int(const std::string& key, int value) { write_int(kRaise, key, value); }

std::map<std::string, StoreValue> SqliteStore::entries() const {
    std::map<std::string, StoreValue> out;
    const int rc = each_row(db_, "SELECT key, kind, int_value, text_value FROM prefs ORDER BY key", [&](sqlite3_stmt* row) {
        const std::string key = column_text(row, 0);
        if (column_text(row, 1) == "int") {
            const sqlite3_int64 n = sqlite3_column_int64(row, 2);
            if (n >= INT_MIN && n <= INT_MAX) out[key] = int(n);
        } else {
            out[key] = column_text(row, 3);
        }
    });
    if (rc != SQLITE_OK) log_.error("store: could not list the keys of " + path_ + ": " + sqlite3_errmsg(db_));
    return out;
}

}  // namespace wrapline
