// content://promo/ addresses: which file each one names, and the ones that
// would leave the promo folder.
#include "platform/http/content_address.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

// `content` is declared before `promo`, which is computed from it. `named` and `read` both start
// from the content folder, not from promo/, so an address has to name promo itself.
class ContentAddressTest : public ::testing::Test {
protected:
    testing::TempDataFolder content;
    // Canonical, because resolved addresses are compared with it and the temporary folder may be
    // reached through a link. promo/ is appended afterwards, since SetUp has not made it yet.
    fs::path promo = fs::canonical(content.path()) / "promo";

    void SetUp() override {
        content.put("promo/api_cross_promotion.php", R"({"Apps":[]})");
        content.put("promo/videos/Kite.mp4", std::string("\x00mp4", 4));
        content.put("secret.txt", "not served");
        content.put("scenes/level.json", "{}");
        // The target is resolved from promo/, so it leads to the secret.txt one level up.
        fs::create_symlink("../secret.txt", promo / "out");
        fs::create_symlink("videos", promo / "clips");
    }
    // Folds both outcomes into one string, the file's path or the reason for refusal, so a wrong
    // outcome shows its text in the failed comparison.
    std::string named(std::string_view address) const {
        auto file = content_file(content.path(), address);
        if (auto* no = std::get_if<RefusedAddress>(&file)) return no->why;
        return std::get<fs::path>(file).string();
    }
    HttpResult read(const std::string& address, size_t limit = 1024) const {
        BodySink sink(limit);
        HttpResult r = read_content(content.path(), address, sink, [] { return false; });
        // A body is taken from the sink just for a successful read; for a failure the tests look
        // at `error`.
        if (r.ok()) r.body = sink.take_body();
        return r;
    }
};

TEST_F(ContentAddressTest, AnAddressNamesItsFileInThePromoFolderWhateverItsQuery) {
    struct Case {
        const char* address;
        fs::path file;
    };
    // The query and fragment are cut off before the file is named, and links are resolved, so
    // clips/ comes back as videos/. Missing.mp4 gets a path too: naming a file does not require it
    // to exist.
    for (const Case& c : {
             Case{"content://promo/api_cross_promotion.php?package=com.wrapline.game", "api_cross_promotion.php"},
             Case{"content://promo/videos/Kite.mp4#start", "videos/Kite.mp4"},
             Case{"content://promo//./videos/Kite.mp4", "videos/Kite.mp4"},
             Case{"content://promo/clips/Kite.mp4", "videos/Kite.mp4"},  // a link that stays inside
             Case{"content://promo/videos/Missing.mp4", "videos/Missing.mp4"},
         })
        EXPECT_EQ(named(c.address), (promo / c.file).string()) << c.address;
}

TEST_F(ContentAddressTest, AnAddressLeavingThePromoFolderIsRefused) {
    struct Case {
        const char* address;
        const char* why;
    };
    for (const Case& c : {
             Case{"content://promo/../secret.txt", "it climbs out with \"..\""},
             Case{"content://promo/videos/../../secret.txt", "it climbs out with \"..\""},
             Case{"content://../secret.txt", "it climbs out with \"..\""},
             Case{"content://promo/out", "a link leads out of the promo folder"},
             Case{"content://scenes/level.json", "only files under content://promo/ are served"},
             Case{"content://promo/", "only files under content://promo/ are served"},
             Case{"content://promo?x=/../secret.txt", "only files under content://promo/ are served"},
             Case{"content://promo/a\\..\\..\\secret.txt", "it holds a backslash"},
             Case{"https://promo.example/feed", "it is not a content:// address"},
         })
        EXPECT_EQ(named(c.address), "refused " + quoted_for_log(c.address) + ": " + c.why) << c.address;
}

TEST_F(ContentAddressTest, ReadingAnswersAsAServerWould) {
    HttpResult feed = read("content://promo/api_cross_promotion.php?package=x");
    EXPECT_TRUE(feed.ok()) << feed.error;
    EXPECT_EQ(feed.status, 200);
    EXPECT_EQ(feed.body, R"({"Apps":[]})");
    EXPECT_EQ(read("content://promo/videos/Kite.mp4").body, std::string("\x00mp4", 4));

    // A missing file is named without complaint but fails on reading, and a folder gets the same
    // 404. An address that is refused keeps its own reason instead of a status.
    EXPECT_EQ(read("content://promo/videos/Missing.mp4").error, "HTTP 404");
    EXPECT_EQ(read("content://promo/videos").error, "HTTP 404");  // a folder
    EXPECT_EQ(read("content://promo/out").error,
              "refused \"content://promo/out\": a link leads out of the promo folder");
    // The feed is 11 bytes long, so a limit of 4 is passed and the read becomes an error, not a
    // shortened body.
    EXPECT_EQ(read("content://promo/api_cross_promotion.php", 4).error, "body too large: over 4 bytes");
}

}  // namespace
}  // namespace wrapline
