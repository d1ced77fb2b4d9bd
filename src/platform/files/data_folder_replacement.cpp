/*
 * Fills a part file through append(), then closes it and renames it over the target in
 * put_in_place(). The first error is logged and sets failed_, after which append() and flush()
 * refuse to go on. Until the rename has succeeded placed_ stays false, and the destructor then
 * deletes the part file.
 */
#include "platform/files/data_folder_replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace wrapline {

namespace {

// After a rename, so the new name itself survives a power cut.
void flush_folder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

DataFolderReplacement::DataFolderReplacement(int fd, std::filesystem::path part, std::filesystem::path target,
                                             std::string shown, Log& log)
    : fd_(fd), part_(std::move(part)), target_(std::move(target)), shown_(std::move(shown)), log_(log) {}

DataFolderReplacement::~DataFolderReplacement() {
    if (fd_ >= 0) ::close(fd_);
    if (!placed_) ::unlink(part_.c_str());
}

bool DataFolderReplacement::fail(int error) {
    failed_ = true;
    log_.error("data folder: cannot write " + quoted_for_log(shown_) + ": " + std::generic_category().message(error));
    return false;
}

bool DataFolderReplacement::append(std::string_view bytes) {
    if (failed_ || fd_ < 0) return false;
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);
        // A write may take fewer bytes than it was given: if 4 of 10 are taken, the next round
        // offers the other 6.
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

bool DataFolderReplacement::flush() {
    if (failed_ || fd_ < 0) return false;
    if (!flushed_ && ::fsync(fd_) != 0) return fail(errno);
    flushed_ = true;
    return true;
}

bool DataFolderReplacement::put_in_place() {
    // The bytes must be on the disk before the rename, or a power cut could leave the new name on
    // incomplete content.
    if (!flush()) return false;
    const int closed = ::close(fd_);
    // Cleared before the result is checked, so the destructor cannot close the same number twice.
    fd_ = -1;
    if (closed != 0) return fail(errno);
    if (::rename(part_.c_str(), target_.c_str()) != 0) return fail(errno);
    placed_ = true;
    flush_folder(target_.parent_path());
    return true;
}

}  // namespace wrapline
