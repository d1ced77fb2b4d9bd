#pragma once
// Picks the store the game runs on: the prefs file in the data folder, or,
// when that file cannot be used, a memory store so the game still starts.

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/store/store.h"

namespace wrapline {

// Opens `<data_dir>/prefs.sqlite`, making the folder if missing. A file that
// cannot be used is logged, moved aside to `prefs.sqlite.bad-<N>` (first free
// N, nothing overwritten) and the game runs on memory until the next start.
std::unique_ptr<Store> open_store(const std::string& data_dir, Log& log);

}  // namespace wrapline
