#include "engine/store/store_opener.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"

namespace wrapline {

namespace fs = std::filesystem;

namespace {

constexpr const char* kInMemory = "; progress is kept in memory this run";
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

bool exists_at(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames without ever replacing what is at `to`; returns 0 or an errno.
int rename_no_replace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // No kernel help: look first, and accept the tiny race.
    if (exists_at(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Moves the file, and SQLite's side files with it so they stay a set and a
// stale log is never replayed into the next file. Returns the new name, or
// "" with `why` filled.
std::string move_aside(const std::string& path, std::string& why) {
    for (int n = 1; n < 100000; ++n) {
        std::string target = path + ".bad-" + std::to_string(n);
        bool taken = exists_at(target);
        for (const char* side : kSideFiles) taken = taken || exists_at(target + side);
        if (taken) continue;
        // A log may be there without its file: then only the side files move.
        const bool main_there = exists_at(path);
        int error = main_there ? rename_no_replace(path, target) : 0;
        if (error == EEXIST) continue;
        if (error != 0) {
            why = std::strerror(error);
            return {};
        }
        std::string first_moved = main_there ? target : std::string();
        for (const char* side : kSideFiles) {
            if (exists_at(path + side) && rename_no_replace(path + side, target + side) == 0 && first_moved.empty())
                first_moved = target + side;
        }
        return first_moved.empty() ? target : first_moved;
    }
    why = "no free name left";
    return {};
}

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
        log.error(std::string("store: no data folder given") + kInMemory);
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
