// Finding the game's files from the program's own folder.
#include "platform/files/install_layout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

class InstallLayoutTest : public ::testing::Test {
protected:
    testing::TempDataFolder root;
    // Paths are relative to the test's own temporary folder, and missing parents are made. The
    // stream is a temporary, so the file is written and closed by the end of the statement and the
    // next line can rely on it. Touching an existing file also renews its time.
    void touch(const fs::path& file) {
        fs::create_directories((root.path() / file).parent_path());
        std::ofstream(root.path() / file) << "{}";
    }
};

TEST_F(InstallLayoutTest, AnInstallFindsShareBesideBin) {
    touch("usr/share/wrapline/build.json");
    touch("usr/share/wrapline/java/wrapline-java.jar");
    // The bin folder is only named, never created, so the search must get from it to share by the
    // path alone; going through "bin/.." on disk would fail.
    const fs::path program = root.path() / "usr" / "bin";
    EXPECT_EQ(find_content_folder(program), (root.path() / "usr/share/wrapline").string());
    EXPECT_EQ(find_java_jar(program), (root.path() / "usr/share/wrapline/java/wrapline-java.jar").string());
}

TEST_F(InstallLayoutTest, ABuildTreeFindsItsContentLinkAndJarFolder) {
    touch("build/content/build.json");
    touch("build/java/wrapline-java.jar");
    // In a build tree the content and java folders lie directly inside the program's folder, not
    // in a share folder beside it.
    const fs::path program = root.path() / "build";
    EXPECT_EQ(find_content_folder(program), (root.path() / "build/content").string());
    EXPECT_EQ(find_java_jar(program), (root.path() / "build/java/wrapline-java.jar").string());
}

TEST_F(InstallLayoutTest, AProgramWithNothingBesideItFindsNoJar) {
    const fs::path program = root.path() / "bin";
    fs::create_directories(program);
    EXPECT_EQ(find_java_jar(program), "");
    // An empty program folder gives an empty answer too, rather than a search from the current
    // folder.
    EXPECT_EQ(find_java_jar(fs::path()), "");
}

TEST_F(InstallLayoutTest, TheClassArchiveIsTheOneBesideTheJarNoOlderThanIt) {
    using std::chrono::hours;
    const fs::path jar = root.path() / "java/wrapline-java.jar";
    const fs::path archive = root.path() / "java/wrapline-java.jsa";
    struct Case {
        const char* what;
        bool archive_there;
        hours archive_age;  // how much older than the jar
        bool found;
    } cases[] = {
        {"made after the jar", true, hours(-1), true},
        {"made with the jar", true, hours(0), true},
        {"older than the jar: made for another", true, hours(1), false},
        {"none", false, hours(0), false},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty java folder; otherwise the archive of the case before
        // would still be there for "none".
        fs::remove_all(root.path() / "java");
        touch("java/wrapline-java.jar");
        if (c.archive_there) {
            touch("java/wrapline-java.jsa");
            fs::last_write_time(archive, fs::last_write_time(jar) - c.archive_age);
        }
        EXPECT_EQ(find_class_archive(jar), c.found ? archive.string() : "") << c.what;
    }
    // A folder of that name is no archive, and no jar has none.
    fs::remove_all(root.path() / "java");
    touch("java/wrapline-java.jar");
    // The jar is present here, so only the kind of the entry can be the reason for the empty
    // answer.
    fs::create_directories(archive);
    EXPECT_EQ(find_class_archive(jar), "");
    EXPECT_EQ(find_class_archive(root.path() / "java/missing.jar"), "");
    EXPECT_EQ(find_class_archive(fs::path()), "");
}

TEST(ProgramFolder, IsTheFolderOfTheRunningTest) {
    // The test program has to keep the name platform_tests, since its file is what proves the
    // folder right.
    EXPECT_TRUE(fs::is_regular_file(program_folder() / "platform_tests"));
}

}  // namespace
}  // namespace wrapline
