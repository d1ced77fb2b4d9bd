#include "engine/store/store_opener.h"

#include <filesystem>

#include "engine/core/set_aside.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"

namespace wrapline {

namespace fs = std::filesystem;

namespace {

constexpr const char* kInMemory = "; progress is kept in memory this run";
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

bool exists_at(const std::string& path) { return entry_exists(path); }

// Moves the file, and SQLite's side files with it so they stay a set and a
// stale log is never replayed into the next file.
std::string move_aside(const std::string& path, std::string& why) { return set_aside(path, kSideFiles, why); }

// Why a path that is there is not a file SQLite can use, or "".
std::string not_a_file(const std::string& path) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    // What a link names may lie outside the data folder: the store would
    // become, or overwrite, someone else's file. So no link is followed.
    if (fs::is_symlink(fs::symlink_status(path, ec)))
        return status.type() == fs::file_type::not_found ? "it is a link to nothing" : "it is a link, not a file";
    for (const char* side : kSideFiles)
        if (fs::is_symlink(fs::symlink_status(path + side, ec)))
            return std::string("its side file ") + side + " is a link, not a file";
    if (status.type() == fs::file_type::directory) return "a directory is in its place";
    // SQLite would start a fresh file and delete the log with what it holds.
    std::error_code log_error;
    if (status.type() == fs::file_type::not_found && fs::file_size(path + "-wal", log_error) > 0 && !log_error)
        return "it is missing but its write-ahead log is there";
    if (status.type() != fs::file_type::regular && status.type() != fs::file_type::not_found &&
        !ec) {
        return "it is not a regular file";
    }
    // SQLite would drop the log of an empty file, and the values in it.
    std::error_code size_error;
    if (status.type() == fs::file_type::regular && fs::file_size(path, size_error) == 0 &&
        !size_error && fs::file_size(path + "-wal", size_error) > 0 && !size_error) {
        return "it is empty but its write-ahead log is not";
    }
    return {};
}

}  // namespace

std::unique_ptr<Store> open_store(const std::string& data_dir, Log& log) {
    if (data_dir.empty()) {
        log.error("store: no data folder given" + std::string(kInMemory));
        return std::make_unique<MemoryStore>();
    }
    std::error_code ec;
    fs::create_directories(data_dir, ec);
    if (ec || !fs::is_directory(data_dir)) {
        std::string reason = ec ? ec.message() : "something else is in its place";
        log.error("store: cannot make data folder " + data_dir + " (" + reason + ")" + kInMemory);
        return std::make_unique<MemoryStore>();
    }

    const std::string path = (fs::path(data_dir) / "prefs.sqlite").string();
    bool existed = exists_at(path);
    for (const char* side : kSideFiles) existed = existed || exists_at(path + side);
    std::string reason = not_a_file(path);
    bool file_at_fault = true;
    if (reason.empty()) {
        SqliteOpenResult opened = SqliteStore::open(path, log);
        if (opened.store) {
            log.debug("store: progress kept in " + path);
            return std::move(opened.store);
        }
        reason = std::move(opened.error);
        file_at_fault = opened.file_at_fault;
    }

    std::string line = "store: cannot open " + path + " (" + reason + ")";
    if (existed && file_at_fault) {
        std::string why;
        std::string moved_to = move_aside(path, why);
        if (!moved_to.empty()) {
            line += "; moved it to " + moved_to;
        } else {
            line += "; could not move it aside (" + why + "), left it in place";
        }
    } else if (existed) {
        // Locked, or a full or failing disk: the file may be whole.
        line += "; left it in place";
    }
    log.error(line + kInMemory);
    return std::make_unique<MemoryStore>();
}

}  // namespace wrapline
