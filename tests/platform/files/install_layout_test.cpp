// Finding the game's files from the program's own folder.
#include "platform/files/install_layout.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

class InstallLayoutTest : public ::testing::Test {
protected:
    testing::TempDataFolder root;
    // Makes the parent folders first, because ofstream does not create them. The jar gets the same
    // "{}", as the tests compare paths and not content.
    void touch(const fs::path& file) {
        fs::create_directories((root.path() / file).parent_path());
        std::ofstream(root.path() / file) << "{}";
    }
};

TEST_F(InstallLayoutTest, AnInstallFindsShareBesideBin) {
    touch("usr/share/wrapline/build.json");
    touch("usr/share/wrapline/java/wrapline-java.jar");
    // usr/bin is never created here, so the lookup has to work from the path alone. The result is
    // expected without a ".." step in it.
    const fs::path program = root.path() / "usr" / "bin";
    EXPECT_EQ(find_content_folder(program), (root.path() / "usr/share/wrapline").string());
    EXPECT_EQ(find_java_jar(program), (root.path() / "usr/share/wrapline/java/wrapline-java.jar").string());
}

TEST_F(InstallLayoutTest, ABuildTreeFindsItsContentLinkAndJarFolder) {
    touch("build/content/build.json");
    touch("build/java/wrapline-java.jar");
    // In a build tree the program sits directly above content/ and java/, where an install has it
    // in bin, beside share.
    const fs::path program = root.path() / "build";
    EXPECT_EQ(find_content_folder(program), (root.path() / "build/content").string());
    EXPECT_EQ(find_java_jar(program), (root.path() / "build/java/wrapline-java.jar").string());
}

TEST_F(InstallLayoutTest, AProgramWithNothingBesideItFindsNoJar) {
    const fs::path program = root.path() / "bin";
    fs::create_directories(program);
    // No jar is reported as an empty string, and an empty program folder gives the same answer.
    EXPECT_EQ(find_java_jar(program), "");
    EXPECT_EQ(find_java_jar(fs::path()), "");
}

TEST(ProgramFolder, IsTheFolderOfTheRunningTest) {
    // Ties the answer to the running binary, whose file is named platform_tests, and not to the
    // current directory.
    EXPECT_TRUE(fs::is_regular_file(program_folder() / "platform_tests"));
}

}  // namespace
}  // namespace wrapline
