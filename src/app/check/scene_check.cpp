/*
 * Builds a runtime over the content folder, gathers the scenes to check into one request and hands
 * it to check_build, whose problems decide the exit status. With no files named, the scenes come
 * from the build list, so that list has to load first. With files named, the list only supplies
 * their build indices, and the check goes on without it.
 */
#include "app/check/scene_check.h"

#include <cstdio>
#include <filesystem>

#include "app/services/app_services.h"
#include "app/check/build_check.h"
#include "engine/runtime.h"

namespace wrapline {

namespace fs = std::filesystem;

namespace {

// Resolves links, "." and ".." so that two spellings of one file compare equal, even when the end
// of the path does not exist. On an error the text itself is the key.
std::string same_file_key(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(path, ec);
    return ec ? path : p.string();
}

}  // namespace

int check_scenes(const std::string& content_dir, const std::vector<std::string>& files) {
    RuntimeOptions ro = app_runtime_options();
    ro.content_dir = content_dir;
    Runtime rt(ro);
    const bool whole_build = files.empty();
    const bool listed = rt.scenes().load_build_list(content_dir);
    if (whole_build && !listed) {
        for (auto& line : rt.log().lines()) std::fprintf(stderr, "%s\n", line.text.c_str());
        return 2;
    }
    BuildCheckRequest request;
    request.whole_content = whole_build;
    if (listed) request.build_scene_count = rt.scenes().scene_count();
    const auto& build = rt.scenes().build_list();
    for (size_t i = 0; i < build.size(); ++i)
        if (whole_build) request.scenes.push_back({(fs::path(content_dir) / build[i]).string(), int(i)});
    // A named file that the build lists is checked at its build index.
    for (const std::string& file : files) {
        // -1 stays for a file that matches no build entry. The loop below does not stop at a
        // match, so a file listed twice gets the later index.
        SceneToCheck scene{file, -1};
        for (size_t i = 0; i < build.size(); ++i)
            if (same_file_key((fs::path(content_dir) / build[i]).string()) == same_file_key(file)) scene.build_index = int(i);
        request.scenes.push_back(scene);
    }
    BuildCheck result = check_build(rt.types(), rt.assets(), request);
    for (auto& line : result.problems) std::fprintf(stderr, "%s\n", line.c_str());
    if (!result.problems.empty()) {
        std::printf("%zu problems in %d files (%zu scene files checked)\n", result.problems.size(),
                    result.files_with_problems, request.scenes.size());
        return 2;
    }
    std::printf("%zu scene files OK\n", request.scenes.size());
    return 0;
}

}  // namespace wrapline
