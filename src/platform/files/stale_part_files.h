#pragma once
// The part files a write fills before its rename (".NAME.part-PID-N") are
// left behind when the process that wrote them was killed. At start, those of
// processes that no longer run are deleted, so a killed download's bytes do
// not stay for ever.

#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/types.h>

#include "engine/core/log.h"

namespace wrapline {

// The writer's process id of a part file's name, none for any other name.
std::optional<pid_t> part_file_writer(std::string_view file_name);

// Deletes, below `root` (links not followed, a few levels deep), the part
// files whose writer is gone; one line says how many and how many bytes.
void remove_stale_part_files(const std::filesystem::path& root, Log& log);

}  // namespace wrapline
