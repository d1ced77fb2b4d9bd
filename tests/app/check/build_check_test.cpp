// `wrapline check`: each broken file of tests/fixtures/check gives its one
// clear line naming the file and the object; the shipped build, the guide's
// example level and a good fixture give none.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/services/app_services.h"
#include "app/check/build_check.h"
#include "app/check/scene_check.h"
#include "engine/runtime.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

const std::string kSource = WRAPLINE_SOURCE_DIR;
const std::string kContent = kSource + "/content";
const std::string kFixtures = kSource + "/tests/fixtures/check";

BuildCheck check_with(const std::string& content, const BuildCheckRequest& request) {
    RuntimeOptions ro = app_runtime_options();
    ro.content_dir = content;
    Runtime rt(ro);
    return check_build(rt.types(), rt.assets(), request);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += "  " + l + "\n";
    return out;
}

struct BrokenFile {
    const char* file;
    int build_index;   // where the build would hold it (3 and up: a level)
    const char* object;  // the object the line names, empty for the file itself
    const char* says;
};

// A build of 14 scenes: levels 1 to 11.
constexpr int kBuildScenes = 14;

const BrokenFile kBroken[] = {
    {"broken_json.json", 3, "", "not valid JSON"},
    {"unknown_component.json", 3, "Crate", "component 'Crat': unknown component type"},
    {"unknown_field.json", 3, "Crate", "field 'sise': unknown field"},
    {"unresolved_reference.json", 3, "Hand", "no object at '@Canvas/WinPanal'"},
    {"missing_sprite.json", 3, "Crate", "no sprite named 'crate_big'"},
    {"missing_controller.json", 3, "Main Camera", "no animator controller named 'camera_spin'"},
    {"missing_prefab.json", 3, "Spiky", "no prefab named 'sparkle'"},
    {"binding_unknown_operation.json", 3, "Canvas/WinPanel/Restart", "unknown operation 'Restart' on Scence_Loader"},
    {"binding_wrong_argument.json", 3, "Canvas/WinPanel/Restart", "expected an integer"},
    {"binding_target_lacks_component.json", 3, "Canvas/WinPanel/Restart", "object 'Canvas' has no Scence_Loader"},
    {"level_button_past_build.json", 3, "Canvas/WinPanel/Restart",
     "Load_Selected_Level 40 opens no level: the build has levels 1 to 11"},
    {"no_win_panel.json", 3, "Hand", "field 'Game_Win_Panal': no win panel set"},
    {"lose_panel_starts_active.json", 3, "Hand", "the lose panel 'Canvas/LosePanel' starts active"},
    {"win_panel_without_button.json", 3, "Hand", "the win panel 'Canvas/WinPanel' has no button"},
    {"no_goal.json", 3, "Hand", "no goal (an object with Player_bool_Active)"},
    {"target_untagged.json", 3, "Hand", "the target 'Target' is tagged 'Untagged', not 'target'"},
    {"hand_without_body.json", 3, "Hand", "the hand 'Hand' has no RigidBody"},
    {"hand_without_input.json", 3, "Hand", "the hand 'Hand' has no PlayerHandMoveMaker"},
    {"rope_misses_the_hand.json", 3, "Rope", "neither end is the hand 'Hand'"},
    {"rope_without_back.json", 3, "Rope", "field 'back': no back end set"},
    {"no_controller.json", 3, "", "no outcome controller"},
    {"two_controllers.json", 3, "Second Hand", "a second outcome controller (the first is on 'Hand')"},
    {"drag_level_without_target.json", 3, "Hand", "component 'DRAG': no target (an object tagged 'target'"},
    {"line_level_without_goal.json", 3, "Pen", "component 'Line_Renderer': no goal (an object tagged 'Target'"},
    {"event_without_component.json", 3, "Canvas/LosePanel/Reset",
     "calls Change_Extra_sprite_Over.Change_GameOver_Sprite, but the object has no Change_Extra_sprite_Over"},
    {"camera_without_start_bool.json", 3, "Hand", "controller 'enemy_bob' has no bool 'Start_Camera_Anim'"},
    {"track_target_missing.json", 3, "Crate", "clip 'jab' animates 'Glove', which is not below the object"},
    {"goal_in_banner_strip.json", 3, "Player", "it shows down to screen y 93.8, into the bottom banner's strip"},
    {"button_in_banner_strip.json", 3, "Canvas/WinPanel/Restart",
     "component 'Button': the button reaches down to y 60, into the bottom banner's strip (112.5 pixels up)"},
    {"level_menu_grid_in_banner_strip.json", 2, "Canvas/Levels",
     "its lowest row of level buttons reaches down to y 100, into the bottom banner's strip"},
};

class BrokenFileCheck : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenFileCheck, GivesOneLineNamingFileAndObject) {
    const BrokenFile& c = GetParam();
    const std::string file = kFixtures + "/" + c.file;
    BuildCheckRequest request;
    request.scenes = {{file, c.build_index}};
    request.build_scene_count = kBuildScenes;
    BuildCheck result = check_with(kContent, request);
    ASSERT_EQ(result.problems.size(), 1u) << joined(result.problems);
    const std::string& line = result.problems.front();
    EXPECT_EQ(line.rfind(file + ":", 0), 0u) << line;
    if (*c.object) {
        EXPECT_NE(line.find("object '" + std::string(c.object) + "'"), std::string::npos) << line;
    }
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    EXPECT_EQ(result.files_with_problems, 1);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenFileCheck, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenFile>& info) {
                             std::string name = fs::path(info.param.file).stem().string();
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// Every problem of a file, not only the first: the unknown field hides
// nothing after it, and two bad references in one component give two lines.
TEST(BuildCheck, ReportsEveryProblemOfAFile) {
    const std::string file = kFixtures + "/several_problems.json";
    BuildCheckRequest request;
    request.scenes = {{file, 3}};
    request.build_scene_count = kBuildScenes;
    BuildCheck result = check_with(kContent, request);
    ASSERT_EQ(result.problems.size(), 3u) << joined(result.problems);
    const char* says[] = {"object 'Crate', component 'BoxCollider', field 'sise': unknown field",
                          "object 'Hand', component 'GameManager', field 'Game_Over_Panal': no object at '@Canvas/LosePanal'",
                          "object 'Hand', component 'GameManager', field 'Game_Win_Panal': no object at '@Canvas/WinPanal'"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(result.problems[i].rfind(file + ":", 0), 0u) << result.problems[i];
        EXPECT_NE(result.problems[i].find(says[i]), std::string::npos) << result.problems[i];
    }
    EXPECT_EQ(result.files_with_problems, 1);
}

TEST(BuildCheck, ShippedBuildAndExampleLevelPass) {
    RuntimeOptions ro = app_runtime_options();
    ro.content_dir = kContent;
    Runtime rt(ro);
    ASSERT_TRUE(rt.scenes().load_build_list(kContent));
    BuildCheckRequest request;
    request.whole_content = true;
    request.build_scene_count = rt.scenes().scene_count();
    for (size_t i = 0; i < rt.scenes().build_list().size(); ++i)
        request.scenes.push_back({kContent + "/" + rt.scenes().build_list()[i], int(i)});
    request.scenes.push_back({kSource + "/docs/examples/first_level.json", 3});
    request.scenes.push_back({kFixtures + "/good_level.json", 3});
    BuildCheck result = check_build(rt.types(), rt.assets(), request);
    EXPECT_TRUE(result.problems.empty()) << joined(result.problems);
}

// A scene outside a level slot needs no controller; the same file at a
// level's build index does.
TEST(BuildCheck, OnlyLevelSlotsNeedAController) {
    BuildCheckRequest menu;
    menu.scenes = {{kFixtures + "/no_controller.json", 2}};
    EXPECT_TRUE(check_with(kContent, menu).problems.empty());
    BuildCheckRequest level;
    level.scenes = {{kFixtures + "/no_controller.json", 3}};
    EXPECT_EQ(check_with(kContent, level).problems.size(), 1u);
}

// The whole content: a build-listed scene that is not there, the atlas image
// missing, and a controller no scene uses that does not load.
TEST(BuildCheck, WholeContentFindsFilesNoSceneStandsFor) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int status = check_scenes(kFixtures + "/content", {});
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("scenes/gone.json: cannot open the scene file"), std::string::npos) << err;
    EXPECT_NE(err.find("atlas.json: the atlas image 'atlas.png' is not there"), std::string::npos) << err;
    EXPECT_NE(err.find("wobble.json"), std::string::npos) << err;
    EXPECT_NE(out.find("3 problems in 3 files"), std::string::npos) << out;
}

// An atlas that is no regular file is reported as such; a FIFO without a
// writer must not hang the check.
TEST(BuildCheck, AnAtlasThatIsNoFileIsReportedNotWaitedOn) {
    const fs::path content = fs::path(::testing::TempDir()) / "check_fifo_atlas";
    fs::remove_all(content);
    fs::copy(kFixtures + "/content_atlas", content, fs::copy_options::recursive);
    const fs::path atlas = content / "sprites" / "atlas.json";
    fs::remove(atlas);
    ASSERT_EQ(::mkfifo(atlas.c_str(), 0600), 0);
    BuildCheckRequest request;
    request.whole_content = true;
    BuildCheck result = check_with(content.string(), request);
    EXPECT_NE(joined(result.problems).find("atlas.json: not a regular file (a FIFO)"), std::string::npos)
        << joined(result.problems);
    fs::remove_all(content);
}

// Each sprite of the atlas lies inside the atlas image: one past its right
// edge and one with no height are reported, the one that fits is not.
TEST(BuildCheck, AtlasSpritesLieInsideTheImage) {
    BuildCheckRequest request;
    request.whole_content = true;
    BuildCheck result = check_with(kFixtures + "/content_atlas", request);
    ASSERT_EQ(result.problems.size(), 2u) << joined(result.problems);
    EXPECT_NE(result.problems[0].find("sprite 'flat' has no rect inside the 8 x 8 image"), std::string::npos)
        << joined(result.problems);
    EXPECT_NE(result.problems[1].find("sprite 'wide' has no rect inside the 8 x 8 image"), std::string::npos)
        << joined(result.problems);
}

// Named files on the command line: exit 2 with the file's line on stderr, or
// 0 and the count when they pass.
TEST(BuildCheck, NamedFilesGiveTheExitStatus) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(check_scenes(kContent, {kFixtures + "/no_win_panel.json"}), 2);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no win panel set"), std::string::npos);
    testing::internal::CaptureStdout();
    EXPECT_EQ(check_scenes(kContent, {kSource + "/docs/examples/first_level.json"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("1 scene files OK"), std::string::npos);
}

// The guide shows the example level as the file holds it, so what a
// designer copies from the page is what the check and the scenarios use.
// The glaring eyes are drawn to sit over the idle face's own: an Eyes child
// anywhere else shows an enemy with two pairs of eyes.
TEST(ShippedContent, EnemyEyesSitOverTheFacesOwn) {
    std::vector<std::string> files = {kSource + "/docs/examples/first_level.json"};
    for (auto& entry : fs::directory_iterator(kContent + "/scenes"))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    int eyes = 0;
    for (const std::string& file : files) {
        std::ifstream in(file);
        const nlohmann::json doc = nlohmann::json::parse(in);
        std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& o) {
            for (auto& c : o.value("components", nlohmann::json::array()))
                if (c.value("sprite", "") == "enemy_eyes") {
                    ++eyes;
                    EXPECT_EQ(o.value("position", nlohmann::json::array({0, 0, 0})), nlohmann::json::array({0, 0.15, 0}))
                        << file << ": " << o.value("name", "");
                }
            for (auto& child : o.value("children", nlohmann::json::array())) visit(child);
        };
        for (auto& o : doc["objects"]) visit(o);
    }
    EXPECT_GT(eyes, 20);
}

TEST(BuildCheck, GuideShowsTheExampleFileAsItIs) {
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string guide = read(kSource + "/docs/level-design.md");
    const std::string marker = "<!-- example: docs/examples/first_level.json -->\n```json\n";
    const size_t start = guide.find(marker);
    ASSERT_NE(start, std::string::npos);
    const size_t body = start + marker.size();
    const size_t end = guide.find("```", body);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(guide.substr(body, end - body), read(kSource + "/docs/examples/first_level.json"));
}

}  // namespace
}  // namespace wrapline
