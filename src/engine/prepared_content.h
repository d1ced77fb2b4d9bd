#pragma once
// What fresh runtimes on one thread may share instead of each making it
// again: the class registry, the asset catalogue (with the lines its reading
// logged) and the content files read so far (scenes, build list, animators).
// A runtime made with it behaves as one made without it; it only skips the
// work. The registry's class-wide fields are this thread's, so the content
// serves runtimes on the thread that prepared it only.

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/content_memo.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace wrapline {

struct PreparedContent {
    // The runtime's classes and `register_types`' (the game's), and the
    // catalogue of `content_dir`.
    static std::shared_ptr<PreparedContent> prepare(const std::string& content_dir,
                                                    const std::function<void(TypeRegistry&)>& register_types);

    bool on_this_thread() const { return thread == std::this_thread::get_id(); }

    std::thread::id thread;
    std::string content_dir;
    TypeRegistry types;
    Assets catalogue;
    std::vector<LogLine> catalogue_lines;  // what reading the catalogue logged
    ContentMemo memo;  // the files read so far
};

}  // namespace wrapline
