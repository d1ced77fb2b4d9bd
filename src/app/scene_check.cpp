/*
 * Builds a runtime on the app's shared options, parses each target file with a loader on that
 * runtime's types and assets, and prints the problems found to stderr. The exit status is 0 when
 * no file has problems, and 2 when one does or the build list cannot be loaded.
 */
#include "app/scene_check.h"

#include <cstdio>
#include <filesystem>

#include "app/app_services.h"
#include "engine/runtime.h"
#include "engine/scene/scene_loader.h"

namespace wrapline {

namespace fs = std::filesystem;

int check_scenes(const std::string& content_dir, const std::vector<std::string>& files) {
    RuntimeOptions ro = app_runtime_options();
    ro.content_dir = content_dir;
    Runtime rt(ro);
    std::vector<std::string> targets = files;
    if (targets.empty()) {
        if (!rt.scenes().load_build_list(content_dir)) {
            for (auto& line : rt.log().lines()) std::fprintf(stderr, "%s\n", line.text.c_str());
            return 2;
        }
        for (auto& s : rt.scenes().build_list()) targets.push_back((fs::path(content_dir) / s).string());
    }
    SceneLoader loader(rt.types(), rt.assets());
    int bad = 0;
    for (const std::string& file : targets) {
        ParsedScene parsed = loader.parse_file(file);
        if (parsed.problems.empty()) continue;
        // Counts files, not problems: a file with three problems prints three lines but adds one
        // here.
        ++bad;
        for (auto& p : parsed.problems) std::fprintf(stderr, "%s\n", p.message.c_str());
    }
    if (bad) {
        std::fprintf(stderr, "%d of %zu scene files have problems\n", bad, targets.size());
        return 2;
    }
    std::printf("%zu scene files OK\n", targets.size());
    return 0;
}

}  // namespace wrapline
