// The app services game code reaches through runtime(): files in the data
// folder, opening an address, HTTP, UTC now, and the build settings.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/runtime.h"
#include "support/log_lines.h"
#include "support/temp_data_folder.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::count_logged;
using testing::test_options;

// Keeps a reference to the test's vector rather than its own list, since the runtime is given the
// opener as a unique_ptr and the test has no handle on it afterwards. The vector must therefore
// outlive the runtime that uses the opener.
class RecordingOpener : public AddressOpener {
public:
    explicit RecordingOpener(std::vector<std::string>& opened) : opened_(opened) {}
    bool open(const std::string& address) override {
        opened_.push_back(address);
        return true;
    }

private:
    std::vector<std::string>& opened_;
};

TEST(RuntimeServices, HeadlessAnAcceptedAddressIsOnlyLogged) {
    Runtime rt(test_options());
    EXPECT_TRUE(runtime().open_address("market://details?id=com.other.game"));
    // back() on an empty list is undefined, so this check has to stop the test before the last
    // line is read.
    ASSERT_FALSE(rt.log().lines().empty());
    EXPECT_EQ(rt.log().lines().back().text, "opened market://details?id=com.other.game");

    EXPECT_FALSE(runtime().open_address("file:///etc/passwd"));
    EXPECT_EQ(rt.log().lines().back().text,
              "not opening \"file:///etc/passwd\": only http://, https:// and market:// addresses are opened");
    EXPECT_EQ(count_logged(rt.log(), "opened file"), 0u);
}

TEST(RuntimeServices, TheOpenerIsHandedOnlyAcceptedAddresses) {
    std::vector<std::string> opened;
    RuntimeOptions o = test_options();
    // The factory runs with `opened` captured by reference. Declaring the vector before `rt` means
    // it is destroyed after it.
    o.services.opener = [&](Log&) { return std::make_unique<RecordingOpener>(opened); };
    Runtime rt(o);
    for (const char* address : {"https://a.example", "-x", "javascript:x", "http://b.example", "https://c d", ""})
        rt.open_address(address);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example", "http://b.example"}));
    EXPECT_EQ(count_logged(rt.log(), "not opening "), 4u);
}

TEST(RuntimeServices, FilesWorkInTheDataFolderBesideTheStore) {
    testing::TempDataFolder data;
    Runtime rt(data.wire(test_options()));
    ASSERT_TRUE(runtime().files().make_folders("CustomAds/Ad"));
    ASSERT_TRUE(runtime().files().write("CustomAds/Ad/Ad.mp4", "video"));
    EXPECT_EQ(data.read("CustomAds/Ad/Ad.mp4"), "video");
    // The expected path goes through canonical() because the temporary folder may be reached
    // through a symbolic link, and the two paths are compared as plain text.
    EXPECT_EQ(runtime().files().full_path("CustomAds/Ad/Ad.mp4"),
              (std::filesystem::canonical(data.path()) / "CustomAds/Ad/Ad.mp4").string());
    rt.store().set_int("Seen", 1);
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.sqlite"));
    EXPECT_TRUE(runtime().files().file_exists("prefs.sqlite"));
}

TEST(RuntimeServices, WithoutADataFolderFilesFailWithALogLine) {
    Runtime rt(test_options());  // the memory store, no folder
    EXPECT_FALSE(runtime().files().write("x", "y"));
    EXPECT_FALSE(runtime().files().read("x").has_value());
    EXPECT_FALSE(runtime().files().folder_exists(""));
    EXPECT_EQ(runtime().files().full_path("x"), "");
    // One line for each of the four calls above, full_path() included, although it reports failure
    // only by an empty text.
    EXPECT_EQ(count_logged(rt.log(), "no data folder in this run"), 4u);
}

// `url` is taken by value so that the coroutine frame owns it; a reference to the caller's
// temporary would dangle once the routine suspends. `got` is a reference and must live until the
// routine ends.
Routine fetch_into(std::vector<std::string>& got, std::string url) {
    HttpResult r = co_await http_get(std::move(url));
    got.push_back(r.error + " in frame " + std::to_string(runtime().time().frame));
}

TEST(RuntimeServices, WithoutAnHttpClientFromTheAppEveryRequestFailsWithNoNetwork) {
    Runtime rt(test_options());
    auto& p = rt.world().create_object("A").add_component<testing::Probe>();
    std::vector<std::string> got;
    p.start_routine(fetch_into(got, "https://promo.example/feed"));
    p.start_routine(fetch_into(got, runtime().promo_base_url() + "api_cross_promotion.php"));
    std::vector<std::string> downloaded;
    runtime().http().download("https://promo.example/a.mp4", "CustomAds/a/a.mp4", 0,
                              [&](HttpResult r) { downloaded.push_back(r.error); });
    EXPECT_TRUE(got.empty());  // never inside the call
    rt.frame();
    EXPECT_EQ(got, (std::vector<std::string>{"no network in frame 1", "no network in frame 1"}));
    EXPECT_EQ(downloaded, std::vector<std::string>{"no network"});
}

TEST(RuntimeServices, UtcNowComesFromTheClock) {
    Runtime rt(test_options());
    EXPECT_EQ(runtime().utc_now(), virtual_utc_start);
    // Virtual time moves the clock on by exactly two seconds, so the text below is fixed whenever
    // the test runs.
    rt.run_seconds(2);
    EXPECT_EQ(utc_text(runtime().utc_now()), "2026-01-01 00:00:02");
}

TEST(RuntimeServices, PackageIdAndVersionAreTheBuildSettings) {
    Runtime rt(test_options());
    // As configured in CMake, through the generated header.
    EXPECT_EQ(runtime().package_id(), WRAPLINE_CONFIGURED_PACKAGE_ID);
    EXPECT_EQ(runtime().version(), WRAPLINE_CONFIGURED_VERSION);
    EXPECT_EQ(build_settings::package_id, WRAPLINE_CONFIGURED_PACKAGE_ID);
    EXPECT_EQ(build_settings::version, WRAPLINE_CONFIGURED_VERSION);
}

TEST(RuntimeServices, ThePromotionAddressIsTheBuildSettingUnlessTheOptionsSayOtherwise) {
    {
        // The inner block destroys this runtime before the second one is built, so runtime() in
        // the last check means the one with the changed options.
        Runtime rt(test_options());
        EXPECT_EQ(runtime().promo_base_url(), WRAPLINE_CONFIGURED_PROMO_BASE_URL);
        EXPECT_EQ(build_settings::promo_base_url, WRAPLINE_CONFIGURED_PROMO_BASE_URL);
    }
    RuntimeOptions o = test_options();
    o.promo_base_url = "http://127.0.0.1:9/";
    Runtime rt(o);
    EXPECT_EQ(runtime().promo_base_url(), "http://127.0.0.1:9/");
}

}  // namespace
}  // namespace wrapline
