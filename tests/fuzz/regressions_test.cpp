// Every input a fuzz target once failed on, kept in
// tests/fuzz/regressions/<target>/, and the seeds each target starts from,
// read again by the same readers: none may crash (or, in the sanitizer
// builds, trip a sanitizer).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_inputs.h"

namespace wrapline::fuzz {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The seed folders scripts/fuzz.sh gives each target, under the source tree.
std::vector<fs::path> seeds_of(const std::string& target) {
    const fs::path root = WRAPLINE_SOURCE_DIR;
    if (target == "scene") return {root / "content/scenes", root / "tests/support/content/scenes"};
    if (target == "prefab") return {root / "content/prefabs"};
    if (target == "animator_controller") return {root / "content/animations", root / "tests/support/content/animations"};
    if (target == "scenario") return {root / "tests/scenarios"};
    if (target == "feed") return {root / "content/promo/api_cross_promotion.php"};
    if (target == "remote_config") return {root / "content/remote-config.json"};
    return {};
}

std::vector<fs::path> files_in(const fs::path& where) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (fs::is_regular_file(where, ec)) return {where};
    for (auto& entry : fs::directory_iterator(where, ec))
        if (entry.is_regular_file()) out.push_back(entry.path());
    return out;
}

TEST(FuzzRegressions, EveryKeptCaseAndSeedReadsWithoutACrash) {
    for (const Target& t : targets()) {
        SCOPED_TRACE(t.name);
        std::vector<fs::path> places = seeds_of(t.name);
        EXPECT_FALSE(places.empty()) << "a target without seeds";
        places.push_back(fs::path(WRAPLINE_SOURCE_DIR) / "tests/fuzz/regressions" / t.name);
        size_t read = 0;
        for (const fs::path& place : places)
            for (const fs::path& file : files_in(place)) {
                SCOPED_TRACE(file.string());
                t.read(read_file(file));
                ++read;
            }
        EXPECT_GT(read, 0u);
    }
}

}  // namespace
}  // namespace wrapline::fuzz
