/*
 * Finds the lowest number whose target names are all free, then renames the main file and after it
 * the side files that exist. A rename that meets a name taken since the check moves on to the next
 * number, while another failure of the main rename ends the search with the reason in `why`.
 */
#include "engine/core/set_aside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace wrapline {

namespace {

// Renames without ever replacing what is at `to`; returns 0 or an errno.
int rename_no_replace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL and ENOSYS mean the file system or kernel lacks the flag, so only these two go on to
    // the plain rename.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // No kernel help: look first, and accept the tiny race.
    if (entry_exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

bool entry_exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string set_aside(const std::string& path, std::span<const char* const> side_suffixes, std::string& why) {
    for (int n = 1; n < 100000; ++n) {
        std::string target = path + ".bad-" + std::to_string(n);
        bool taken = entry_exists(target);
        // One leftover side name rules out the number: with suffix "-x", an existing `a.bad-1-x`
        // sends `a` to `a.bad-2` even when `a.bad-1` is free.
        for (const char* side : side_suffixes) taken = taken || entry_exists(target + side);
        if (taken) continue;
        const bool main_there = entry_exists(path);
        int error = main_there ? rename_no_replace(path, target) : 0;
        if (error == EEXIST) continue;
        if (error != 0) {
            why = std::strerror(error);
            return {};
        }
        std::string first_moved = main_there ? target : std::string();
        for (const char* side : side_suffixes) {
            if (entry_exists(path + side) && rename_no_replace(path + side, target + side) == 0 && first_moved.empty())
                first_moved = target + side;
        }
        return first_moved.empty() ? target : first_moved;
    }
    why = "no free name left";
    return {};
}

}  // namespace wrapline
