/*
 * Deletes part files whose writing process has ended before renaming them. The writer's process
 * number is read from the file name, and the file goes only if the system reports that no such
 * process exists. DataFolder runs this from its constructor, on the resolved root.
 */
#include "platform/files/stale_part_files.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace wrapline {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPartMark = ".part-";
// Deep enough for "CustomAds/NAME/" and the store's folder.
constexpr int kDeepestFolder = 4;

// Needed before from_chars, which would accept a minus sign.
bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Only a process that is surely gone: one that runs (or that we may not
// signal) may still be writing.
bool writer_is_gone(pid_t pid) { return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::optional<pid_t> part_file_writer(std::string_view name) {
    if (name.size() < 2 || name.front() != '.') return std::nullopt;
    // The last mark counts, since the target's own name may contain one. In .save.json.part-1234-0
    // the mark is at 10, the rest is 1234-0 and the writer is 1234.
    const size_t mark = name.rfind(kPartMark);
    if (mark == std::string_view::npos || mark < 2) return std::nullopt;
    std::string_view rest = name.substr(mark + kPartMark.size());
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view pid_text = rest.substr(0, dash), number = rest.substr(dash + 1);
    if (!all_digits(pid_text) || !all_digits(number)) return std::nullopt;
    long long pid = 0;
    auto [end, error] = std::from_chars(pid_text.data(), pid_text.data() + pid_text.size(), pid);
    // Zero and negative numbers must not get through, because kill() takes them as process groups;
    // the upper bound keeps the cast to pid_t in range.
    if (error != std::errc() || end != pid_text.data() + pid_text.size() || pid <= 0 || pid > 0x7fffffff)
        return std::nullopt;
    return pid_t(pid);
}

void remove_stale_part_files(const fs::path& root, Log& log) {
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
    size_t removed = 0;
    std::uintmax_t bytes = 0;
    for (; !ec && it != end; it.increment(ec)) {
        // Entries directly in the root have depth 0, so files at depth 4 are still looked at but
        // folders there are not entered.
        if (it.depth() >= kDeepestFolder) it.disable_recursion_pending();
        std::error_code entry_ec;
        if (!it->is_regular_file(entry_ec) || it->is_symlink(entry_ec)) continue;
        const std::optional<pid_t> writer = part_file_writer(it->path().filename().string());
        if (!writer || !writer_is_gone(*writer)) continue;
        // Read before the unlink, as there is nothing to measure afterwards; a size that cannot be
        // read adds 0 to the total.
        const std::uintmax_t size = it->file_size(entry_ec);
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
            bytes += entry_ec ? 0 : size;
        }
    }
    if (removed > 0)
        log.debug("data folder: removed " + std::to_string(removed) + " part file(s) of writes cut short (" +
                  std::to_string(bytes) + " bytes)");
}

}  // namespace wrapline
