/*
 * Replaces a file through a part file in the target's own folder and clears away part files whose
 * writer is gone. Both jobs share one name pattern: part_file_for puts this process's id into the
 * name, and remove_stale_part_files reads it back to ask the system about that process. Once the
 * part file is open, a failure up to and including the rename deletes it.
 */
#include "platform/files/whole_file_write.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <system_error>

namespace wrapline {

namespace {

std::string cause_of(int error) { return std::generic_category().message(error); }

// Atomic, so two threads writing at once never draw the same number for their part files.
std::atomic<unsigned> next_part{0};

}  // namespace

std::filesystem::path part_file_for(const std::filesystem::path& target, std::string_view tag) {
    return target.parent_path() /
           ("." + target.filename().string() + ".part-" + std::to_string(::getpid()) + "-" + std::string(tag));
}

void remove_stale_part_files(const std::filesystem::path& target) {
    const std::string prefix = "." + target.filename().string() + ".part-";
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const char* digits = name.data() + prefix.size();
        long pid = 0;
        const auto [after, error] = std::from_chars(digits, name.data() + name.size(), pid);
        // For the target a.txt, ".a.txt.part-812-3" gives 812 with `after` on the dash. A name
        // ending in its digits leaves `after` on the string's closing NUL, which may be read. Zero
        // or a negative id would make kill ask about process groups.
        if (error != std::errc{} || after == digits || *after != '-' || pid <= 0) continue;
        // Signal 0 sends nothing and only checks; a failure such as EPERM still means that the
        // process exists.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;  // its writer may still be at it
        std::filesystem::remove(it->path(), ec);
        // The loop ends on a set `ec`, so one failed delete must not stop the scan.
        ec.clear();
    }
}

std::string write_whole_file(const std::filesystem::path& target, std::string_view bytes) {
    std::filesystem::path part;
    int fd = -1;
    // A name already taken, as by a dead process that had the same id, only moves on to the next
    // number.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        part = part_file_for(target, std::to_string(next_part++));
        fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return cause_of(errno);
    auto give_up = [&](int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(part.c_str());
        return cause_of(error);
    };
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return give_up(errno);
        bytes.remove_prefix(size_t(n));
    }
    if (::fsync(fd) != 0) return give_up(errno);
    const int closed = ::close(fd);
    // Keeps give_up from closing a descriptor number that another thread may hold by now.
    fd = -1;
    if (closed != 0) return give_up(errno);
    if (::rename(part.c_str(), target.c_str()) != 0) return give_up(errno);
    // So the new name itself survives a power cut.
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace wrapline
