/*
 * Serves file operations on paths from game code, confined to one root folder. A path first goes
 * through place(), which checks its text and then has walk() resolve its links part by part. Reads
 * and status checks use that resolved path, while begin_replace and remove go on through entry(),
 * because they act on the name itself and not on what a link there points to. All of it rests on
 * root_, which the constructor settles once.
 */
#include "platform/files/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <system_error>
#include <variant>

#include "platform/files/data_folder_replacement.h"
#include "platform/files/data_path.h"
#include "platform/files/stale_part_files.h"

namespace wrapline {

namespace fs = std::filesystem;

namespace {

std::string cause_of(int error) { return std::generic_category().message(error); }

}  // namespace

DataFolder::DataFolder(const std::string& root, Log& log) : log_(log) {
    std::error_code ec;
    fs::create_directories(root, ec);
    // inside() compares paths as text, part by part, so the root's own links must be resolved
    // before anything is measured against it.
    if (!ec) root_ = fs::canonical(root, ec);
    if (ec || !fs::is_directory(root_)) {
        log_.error("data folder " + quoted_for_log(root) + " cannot be used: " +
                   (ec ? ec.message() : std::string("it is not a folder")));
        // An empty root_ marks the folder as unusable; place() tests for it.
        root_.clear();
        return;
    }
    remove_stale_part_files(root_, log_);
}

std::unique_ptr<Files> DataFolder::make(const std::string& root, Log& log) {
    return std::make_unique<DataFolder>(root, log);
}

// For a path that breaks a rule, logged as a warning; fail() is for what the disk or the system
// would not do, logged as an error. Both return false so that a bool operation can return the call
// directly.
bool DataFolder::refuse(std::string_view doing, std::string_view path, const std::string& why) {
    log_.warning("data folder: refused to " + std::string(doing) + " " + quoted_for_log(path) + ": " + why);
    return false;
}

bool DataFolder::fail(std::string_view doing, std::string_view path, const std::string& cause) {
    log_.error("data folder: cannot " + std::string(doing) + " " + quoted_for_log(path) + ": " + cause);
    return false;
}

bool DataFolder::fail(std::string_view doing, std::string_view path, int error) {
    return fail(doing, path, cause_of(error));
}

bool DataFolder::inside(const fs::path& real) const {
    // Whole parts are compared, not characters: with root /d/save, /d/save/a is inside and
    // /d/saves is not. The root itself counts as inside.
    auto [r, p] = std::mismatch(root_.begin(), root_.end(), real.begin(), real.end());
    return r == root_.end();
}

std::optional<fs::path> DataFolder::walk(const fs::path& relative, std::string& why) const {
    std::deque<fs::path> parts(relative.begin(), relative.end());
    fs::path current = root_;
    for (int links = 0; !parts.empty();) {
        fs::path part = std::move(parts.front());
        parts.pop_front();
        // Empty and "." parts (a target ending in a slash, the folder itself) add nothing.
        if (part.empty() || part == ".") continue;
        fs::path next = current / part;
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(next, ec))) {
            current = std::move(next);  // a real entry, or nothing yet
            continue;
        }
        // The count runs over the whole walk and survives each restart, so links that point at
        // each other end here: the 41st is refused.
        if (++links > 40) {
            why = "too many links on the way";
            return std::nullopt;
        }
        fs::path target = fs::read_symlink(next, ec);
        if (ec) {
            why = "its link cannot be read: " + ec.message();
            return std::nullopt;
        }
        target = (target.is_absolute() ? target : current / target).lexically_normal();
        if (!inside(target)) {
            why = "a link leads out of the data folder";
            return std::nullopt;
        }
        // The target is walked like the rest, so its own links are checked too.
        const fs::path below = target.lexically_relative(root_);
        // The target's parts go in front of those still to come, and the walk restarts at the
        // root. With root /d, path a/x and a link a to b/c, the target is /d/b/c, the parts become
        // b, c, x, and the result is /d/b/c/x.
        parts.insert(parts.begin(), below.begin(), below.end());
        current = root_;
    }
    return current;
}

std::optional<DataFolder::Place> DataFolder::place(std::string_view path, std::string_view doing) {
    auto checked = relative_data_path(path);
    if (auto* refused = std::get_if<RefusedPath>(&checked)) {
        refuse(doing, path, refused->why);
        return std::nullopt;
    }
    // This must come before walk(): with an empty root, inside() would accept every path and the
    // walk would start from the working folder.
    if (root_.empty()) {
        fail(doing, path, "the data folder could not be used");
        return std::nullopt;
    }
    Place place;
    place.relative = std::get<fs::path>(checked);
    std::string why;
    std::optional<fs::path> real = walk(place.relative, why);
    if (!real) {
        refuse(doing, path, why);
        return std::nullopt;
    }
    place.real = *real;
    return place;
}

// The real path from place() has the last link followed as well, so it cannot serve here. Only the
// parent is walked again, and the last name is put back as it was written. A last link that leads
// out of the folder is still refused, by the full walk in place().
std::optional<fs::path> DataFolder::entry(std::string_view path, std::string_view doing) {
    std::optional<Place> p = place(path, doing);
    if (!p) return std::nullopt;
    if (p->relative.empty()) {
        refuse(doing, path, "that is the data folder itself");
        return std::nullopt;
    }
    // A prefix of a walk that stayed inside stays inside.
    std::string why;
    const std::optional<fs::path> parent = walk(p->relative.parent_path(), why);
    if (!parent) {
        refuse(doing, path, why);
        return std::nullopt;
    }
    return *parent / p->relative.filename();
}

// A missing entry, or one of another kind, gives a plain false without a log line; only a path
// that place() turns down is logged.
bool DataFolder::file_exists(std::string_view path) {
    std::optional<Place> p = place(path, "look for");
    struct stat st {};
    return p && ::stat(p->real.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DataFolder::folder_exists(std::string_view path) {
    std::optional<Place> p = place(path, "look for");
    struct stat st {};
    return p && ::stat(p->real.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DataFolder::make_folders(std::string_view path) {
    std::optional<Place> p = place(path, "make the folder");
    if (!p) return false;
    std::error_code ec;
    fs::create_directories(p->real, ec);
    if (ec) return fail("make the folder", path, ec.message());
    if (!fs::is_directory(p->real, ec)) return fail("make the folder", path, cause_of(ENOTDIR));
    return true;
}

std::optional<std::string> DataFolder::read(std::string_view path) {
    std::optional<Place> p = place(path, "read");
    if (!p) return std::nullopt;
    // Not blocking: a pipe put in the folder must not hang the game (a
    // regular file reads the same either way).
    int fd = ::open(p->real.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fail("read", path, errno);
        return std::nullopt;
    }
    struct stat st {};
    // Asked of the open descriptor rather than the path, so the file tested is the very one that
    // is read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const std::string cause = S_ISDIR(st.st_mode) ? cause_of(EISDIR) : std::string("it is not a file");
        ::close(fd);
        fail("read", path, cause);
        return std::nullopt;
    }
    std::string bytes;
    // The size is only a hint for the buffer. The loop reads until the end of the file, so one
    // that grows or shrinks meanwhile gives the bytes actually read.
    bytes.reserve(size_t(st.st_size));
    char buffer[64 * 1024];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Kept before the close, which may overwrite errno.
            const int error = errno;
            ::close(fd);
            fail("read", path, error);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, size_t(n));
    }
    ::close(fd);
    return bytes;
}

std::unique_ptr<FileReplacement> DataFolder::begin_replace(std::string_view path) {
    std::optional<fs::path> target = entry(path, "write");
    if (!target) return nullptr;

    // The new bytes go to a file of their own first, named so no two writes
    // (nor two processes) share one.
    const std::string stem = "." + target->filename().string() + ".part-" + std::to_string(::getpid()) + "-";
    // For save.json written by process 1234 the first name is .save.json.part-1234-0.
    // part_file_writer() in stale_part_files.cpp reads the process number back out of this form,
    // so the two must change together.
    fs::path part;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        part = target->parent_path() / (stem + std::to_string(next_part_++));
        fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name already taken is worth another number. Other errors, such as a missing
        // parent folder, which is not made here, would come back on each try.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        fail("write", path, errno);
        return nullptr;
    }
    // From here on the descriptor belongs to the replacement object.
    return std::make_unique<DataFolderReplacement>(fd, std::move(part), std::move(*target), std::string(path), log_);
}

bool DataFolder::write(std::string_view path, std::string_view bytes) {
    std::unique_ptr<FileReplacement> file = begin_replace(path);
    // The first step that fails stops the rest, so a failed append is never put in place.
    return file && file->append(bytes) && file->put_in_place();
}

bool DataFolder::remove(std::string_view path) {
    std::optional<fs::path> target = entry(path, "delete");
    if (!target) return false;
    // A missing file is a logged failure too, and so is a folder, which unlink does not remove.
    if (::unlink(target->c_str()) != 0) return fail("delete", path, errno);
    return true;
}

// The path need not exist yet; an empty string means it was refused or the folder is unusable.
std::string DataFolder::full_path(std::string_view path) {
    std::optional<Place> p = place(path, "give the place of");
    return p ? p->real.string() : std::string();
}

}  // namespace wrapline
