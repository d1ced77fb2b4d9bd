/*
 * Reads a whole file into memory under a size limit, refusing whatever is not a regular file. The
 * file is opened first and then examined through its descriptor, so the checks and the read
 * concern the same file even if the path is replaced meanwhile.
 */
#include "engine/core/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wrapline {

namespace {

// Whole multiples of 1048576 print as MB, others as plain bytes: 2097152 gives "2 MB", 1500 gives
// "1500 bytes".
std::string size_text(std::size_t bytes) {
    if (bytes % (1 << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

// What a file that is not a regular one is, for the message.
std::string kind_problem(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "not a regular file (a FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a regular file (a device)";
    if (S_ISSOCK(mode)) return "not a regular file (a socket)";
    return "not a regular file";
}

}  // namespace

BoundedFile read_bounded_file(const std::string& path, std::size_t max_bytes) {
    BoundedFile out;
    // O_NONBLOCK: opening a FIFO with no writer returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        out.error = std::strerror(errno);
        out.cannot_open = true;
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        out.error = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        out.error = kind_problem(st.st_mode);
    } else if (std::size_t(st.st_size) > max_bytes) {
        out.error = "bigger than " + size_text(max_bytes);
    } else {
        // The reported size is just a first guess; the loop reads on until end of file, which also
        // covers files that report 0 but have content.
        out.text.resize(std::size_t(st.st_size));
        std::size_t have = 0;
        // One byte past the limit tells a file that grew meanwhile.
        for (;;) {
            // A full buffer must grow before the next read, since a read of zero bytes returns 0
            // and would look like the end. For a limit of 100 and a 100-byte file, it grows to
            // 101.
            if (have == out.text.size()) {
                if (have > max_bytes) break;
                out.text.resize(std::min(max_bytes + 1, have + 64 * 1024));
            }
            const ssize_t n = ::read(fd, out.text.data() + have, out.text.size() - have);
            // A signal interrupted the read before any data came, so it is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                out.error = std::strerror(errno);
                break;
            }
            if (n == 0) break;
            have += std::size_t(n);
        }
        // Cuts off the unused tail of the buffer.
        out.text.resize(have);
        if (out.error.empty() && have > max_bytes) out.error = "bigger than " + size_text(max_bytes);
    }
    ::close(fd);
    // A failure part way through leaves no partial text beside the error.
    if (!out.error.empty()) out.text.clear();
    return out;
}

std::string unwritable_file_problem(const std::string& path) {
    struct stat st {};
    // A path that cannot be examined, such as a file not created yet, counts as no problem here.
    if (::stat(path.c_str(), &st) != 0) return {};
    return S_ISREG(st.st_mode) ? std::string() : kind_problem(st.st_mode);
}

}  // namespace wrapline
