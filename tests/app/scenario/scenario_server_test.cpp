// The promotion server of a scenario's `serve` lines: what each path answers,
// the ${SERVER} and ${PACKAGE} texts in served text files, unknown paths, and
// a file that cannot be served.
#include "app/scenario/scenario_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

// Starts a real server on the loopback address from a list of served files, and checks both
// results that a start can give. The fixture holds the data folder and the package id, and turns a
// file name into a full entry. A test puts its files in the folder first, then starts the server,
// then takes either the running server or the failure out of the returned variant.
class ScenarioServerTest : public ::testing::Test {
protected:
    testing::TempDataFolder dir;
    const std::string package = WRAPLINE_CONFIGURED_PACKAGE_ID;

    ServedFile served(const std::string& path, const std::string& file, int line) const {
        return {path, (dir.path() / file).string(), {"s.scn", line}};
    }
};

TEST_F(ScenarioServerTest, EachPathAnswersWithItsFileAndTextFilesGetTheServerAndPackage) {
    dir.put("feed.json", R"({"url":"${SERVER}videos/a.mp4","id":"${PACKAGE}","again":"${SERVER}"})");
    dir.put("note.txt", "${PACKAGE}");
    const std::string video = "mp4 ${SERVER} stays";
    dir.put("a.mp4", video);
    auto started = ScenarioServer::start(
        {served("/api_cross_promotion.php", "feed.json", 1), served("/note", "note.txt", 2),
         served("/videos/a.mp4", "a.mp4", 3)},
        package);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ScenarioServer>>(started));
    // This refers into the variant, so `started` has to stay alive and unchanged while the client
    // is in use.
    const auto& server = std::get<std::unique_ptr<ScenarioServer>>(started);
    const std::string base = server->base_url();
    ASSERT_EQ(base.substr(0, 17), "http://127.0.0.1:");
    ASSERT_EQ(base.back(), '/');

    httplib::Client client(base.substr(0, base.size() - 1));
    // The query takes no part in finding the path, and its package does not reach the answer:
    // ${PACKAGE} becomes the id given to start.
    auto feed = client.Get("/api_cross_promotion.php?package=com.other.game");
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->status, 200);
    EXPECT_EQ(feed->body, R"({"url":")" + base + R"(videos/a.mp4","id":")" + package + R"(","again":")" + base + "\"}");
    EXPECT_EQ(feed->get_header_value("Content-Type"), "application/json");
    auto note = client.Get("/note");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->body, package);
    auto mp4 = client.Get("/videos/a.mp4");
    ASSERT_TRUE(mp4);
    EXPECT_EQ(mp4->body, video);  // not a text file: as it is
    EXPECT_EQ(mp4->get_header_value("Content-Type"), "video/mp4");
    // A path must match whole. The file name feed.json is not a path by itself, and /note/ is not
    // /note.
    for (const char* unknown : {"/", "/feed.json", "/videos/b.mp4", "/note/"}) {
        auto missing = client.Get(unknown);
        ASSERT_TRUE(missing) << unknown;
        EXPECT_EQ(missing->status, 404) << unknown;
    }
}

TEST_F(ScenarioServerTest, AFileThatCannotBeReadIsAFailureAtItsLine) {
    dir.put("feed.json", "{}");
    // Putting a file inside makes `folder` a directory, so the second entry names something that
    // exists but cannot be read as a file.
    dir.put("folder/inside.txt", "");
    // One bad entry fails the whole start, even though the entry before it is good.
    auto started = ScenarioServer::start({served("/feed", "feed.json", 1), served("/folder", "folder", 2)}, package);
    ASSERT_TRUE(std::holds_alternative<ScenarioServer::Failure>(started));
    const auto& failure = std::get<ScenarioServer::Failure>(started);
    EXPECT_EQ(failure.where.text(), "s.scn:2");
    EXPECT_EQ(failure.message, "serve: cannot read " + (dir.path() / "folder").string());
}

}  // namespace
}  // namespace wrapline
