/*
 * Checks that content prepared once can back several runtimes in turn without changing what any of
 * them logs or how it starts. A temporary folder holds a broken catalogue, a build list and one
 * scene; open_level runs that scene in a new Runtime and returns its log, which the tests compare
 * between runs with and without the prepared content. Other tests change state between runs, by
 * setting a class-wide field or deleting files, to see what carries over. The prepared object is
 * tied to the thread that made it.
 */
#include "engine/prepared_content.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

using testing::test_options;

// Just the level and text of a log line, so two logs are equal when these match in the same order.
struct Written {
    LogLevel level;
    std::string text;
    friend bool operator==(const Written&, const Written&) = default;
};

std::vector<Written> written(const Runtime& rt) {
    std::vector<Written> out;
    // log() is called on a non-const Runtime here, hence the cast. The strings are copied because
    // the caller's runtime is gone by the time the logs are compared.
    for (const LogLine& l : const_cast<Runtime&>(rt).log().lines()) out.push_back({l.level, l.text});
    return out;
}

// A content folder whose catalogue is broken and whose build list names a
// scene that uses a class of the test's own.
class PreparedContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        // Tests in one process share the path, so TearDown has to empty it between them.
        dir_ = fs::temp_directory_path() / ("prepared-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "materials.json") << "{ broken";
        std::ofstream(dir_ / "build.json") << R"({"scenes": ["scenes/one.json"]})";
        std::ofstream(dir_ / "scenes" / "one.json")
            << R"({"name": "One", "objects": [{"name": "P", "components": [{"type": "Probe", "count": 3}]}]})";
    }
    void TearDown() override { fs::remove_all(dir_); }

    RuntimeOptions options(std::shared_ptr<PreparedContent> prepared = nullptr) const {
        RuntimeOptions o = test_options();
        o.content_dir = dir_.string();
        // A null pointer, the default, gives a runtime that works without prepared content.
        o.prepared = std::move(prepared);
        return o;
    }
    // A runtime that opens the level, with its log as written.
    std::vector<Written> open_level(const RuntimeOptions& o) const {
        Runtime rt(o);
        // The order matters: load(0) picks the first scene of the build list, and the scene is
        // there only after perform_pending_load.
        EXPECT_TRUE(rt.scenes().load_build_list(o.content_dir));
        rt.scenes().load(0);
        EXPECT_TRUE(rt.scenes().perform_pending_load());
        EXPECT_NE(rt.world().find("P"), nullptr);
        rt.run_frames(3);
        return written(rt);
    }

    fs::path dir_;
};

TEST_F(PreparedContentTest, ARuntimeMadeWithItLogsWhatAFreshOneLogs) {
    const std::vector<Written> fresh = open_level(options());
    ASSERT_FALSE(fresh.empty());  // the broken catalogue is said
    auto prepared = PreparedContent::prepare(dir_.string(), test_options().register_types);
    EXPECT_EQ(open_level(options(prepared)), fresh);
    // The second pass shows that the first did not use up or alter what was prepared.
    EXPECT_EQ(open_level(options(prepared)), fresh);
}

TEST_F(PreparedContentTest, EachRuntimeStartsWithClassWideFieldsAtTheirDefaults) {
    auto prepared = PreparedContent::prepare(dir_.string(), test_options().register_types);
    {
        Runtime rt(options(prepared));
        EXPECT_EQ(testing::Probe::class_counter, 7);
        // The block ends this runtime before the next is made, so the 99 is left in the static
        // field for the second runtime to put back to 7.
        testing::Probe::class_counter = 99;
    }
    Runtime rt(options(prepared));
    EXPECT_EQ(testing::Probe::class_counter, 7);
}

TEST_F(PreparedContentTest, FilesAreReadOnceThenComeFromTheMemo) {
    auto prepared = PreparedContent::prepare(dir_.string(), test_options().register_types);
    const std::vector<Written> first = open_level(options(prepared));
    // The first run has already read the list and the scene, so a second run can succeed only from
    // what was kept.
    fs::remove_all(dir_ / "scenes");
    fs::remove(dir_ / "build.json");
    EXPECT_EQ(open_level(options(prepared)), first);
}

TEST_F(PreparedContentTest, AMissingBuildListIsSaidEveryTimeItIsAskedFor) {
    fs::remove(dir_ / "build.json");
    auto prepared = PreparedContent::prepare(dir_.string(), test_options().register_types);
    for (int i = 0; i < 2; ++i) {
        Runtime rt(options(prepared));
        EXPECT_FALSE(rt.scenes().load_build_list(dir_.string()));
        EXPECT_NE(rt.scenes().build_list_error().find("no build list"), std::string::npos);
        ASSERT_FALSE(rt.log().lines().empty());
        EXPECT_EQ(rt.log().lines().back().text, rt.scenes().build_list_error());
    }
}

TEST_F(PreparedContentTest, ServesOnlyTheThreadThatPreparedIt) {
    auto prepared = PreparedContent::prepare(dir_.string(), test_options().register_types);
    EXPECT_TRUE(prepared->on_this_thread());
    // Starts true so that the false expected below must come from the other thread; join makes the
    // write visible before it is read.
    bool elsewhere = true;
    std::thread([&] { elsewhere = prepared->on_this_thread(); }).join();
    EXPECT_FALSE(elsewhere);
}

}  // namespace
}  // namespace wrapline
