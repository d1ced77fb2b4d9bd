// How many bytes a file or a folder of the data folder holds.
#include <sys/stat.h>

#include "platform/files/data_folder.h"

namespace wrapline {

namespace fs = std::filesystem;

// Nothing at the path counts as 0 bytes, while no value means the path was refused or the folder
// could not be listed to its end.
std::optional<std::uint64_t> DataFolder::bytes_of(std::string_view path) {
    std::optional<Place> p = place(path, "measure");
    if (!p) return std::nullopt;
    struct stat st {};
    if (::lstat(p->real.c_str(), &st) != 0) return 0;
    if (S_ISREG(st.st_mode)) return std::uint64_t(st.st_size);
    if (!S_ISDIR(st.st_mode)) return 0;
    std::error_code ec;
    std::uint64_t bytes = 0;
    fs::recursive_directory_iterator it(p->real, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code entry_ec;
        // The link test is needed because is_regular_file follows links, and a linked file would
        // be counted as well.
        if (it->is_symlink(entry_ec) || !it->is_regular_file(entry_ec)) continue;
        const std::uintmax_t size = it->file_size(entry_ec);
        if (!entry_ec) bytes += size;
    }
    // A listing that broke off gives no value rather than a sum that is too small.
    if (ec) return std::nullopt;
    return bytes;
}

}  // namespace wrapline
