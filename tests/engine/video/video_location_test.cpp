// Where a player's url is read from: absolute paths as they are, content://
// in the content folder (never out of it), the rest in the data folder.
#include "engine/video/video_location.h"

#include <gtest/gtest.h>

namespace wrapline {
namespace {

TEST(VideoLocation, EachKindOfUrlFindsItsFolder) {
    struct Case {
        std::string url;
        std::string path;  // "" refused
        std::string why;
    } cases[] = {
        {"/var/cache/promo.mp4", "/var/cache/promo.mp4", ""},
        {"content://promo/videos/sky_hopper.mp4", "/game/content/promo/videos/sky_hopper.mp4", ""},
        {"CustomAds/Sky/Sky.mp4", "/data/CustomAds/Sky/Sky.mp4", ""},
        {"content://../secret.mp4", "", "the path leaves the content folder"},
        {"content://promo/../../secret.mp4", "", "the path leaves the content folder"},
        {"content:///etc/passwd", "", "the path leaves the content folder"},
        {"content://", "", "the path leaves the content folder"},
        {"../outside.mp4", "", "not a readable place in the data folder"},  // the data folder refuses it
        {"", "", "no url"},
    };
    std::vector<std::string> asked;
    auto data_path = [&](std::string_view path) {
        asked.emplace_back(path);
        return path.starts_with("..") ? std::string() : "/data/" + std::string(path);
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(video_file_path(c.url, "/game/content", data_path, why), c.path) << c.url;
        EXPECT_EQ(why, c.why) << c.url;
    }
    // Only the data folder's own paths went to it.
    EXPECT_EQ(asked, (std::vector<std::string>{"CustomAds/Sky/Sky.mp4", "../outside.mp4"}));
}

}  // namespace
}  // namespace wrapline
