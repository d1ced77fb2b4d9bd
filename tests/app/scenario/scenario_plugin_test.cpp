// A scenario's plugin: the configuration file it reads, and how it answers.
#include "app/scenario/scenario_plugin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/remote_config_slots.h"
#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

class ScenarioPluginTest : public ::testing::Test {
protected:
    // Reads the file back from disk, so the tests see what a reader of config_file would get and
    // not a copy in memory.
    nlohmann::json written(const ScenarioPlugin& plugin) {
        std::ifstream in(plugin.answers.config_file);
        return nlohmann::json::parse(in);
    }
    // Declared before dir, which is initialised from it; members are initialised in declaration
    // order.
    testing::TempDataFolder data;
    const fs::path dir{data.path()};
};

TEST_F(ScenarioPluginTest, TheScriptsSlotsGoOverTheContentsFile) {
    Stage stage;
    // Each entry is slot number, text and source place; 19 is AdsPerameter and 20 is InterTimer,
    // as the checks below show.
    stage.config = {{19, "6", {}}, {20, " 30 ", {}}};
    ScenarioPlugin plugin = prepare_scenario_plugin(stage, WRAPLINE_SOURCE_DIR "/content", "", dir.string());
    ASSERT_EQ(plugin.error, "");
    EXPECT_EQ(plugin.answers.config_file, (dir / "remote-config.json").string());
    nlohmann::json doc = written(plugin);
    // Has to come before the loop: operator[] on a non-const JSON object adds a null for a missing
    // key, which would change the size.
    ASSERT_EQ(doc.size(), 26u);
    for (const std::string& slot : testing::remote_config_slots()) EXPECT_TRUE(doc[slot].is_string()) << slot;
    EXPECT_EQ(doc["AdsPerameter"], "6");
    // The blanks around 30 survive, so texts are passed on as written, without trimming.
    EXPECT_EQ(doc["InterTimer"], " 30 ");
    EXPECT_EQ(doc["IronAds"], "sim-mediation-app-key") << "from content/remote-config.json";
    EXPECT_EQ(plugin.answers.answer, ConfigAnswer::Slots);
    // Without a "config after" in the stage, no delay is set at all, which is different from a
    // delay of 0.
    EXPECT_FALSE(plugin.answers.after);
}

TEST_F(ScenarioPluginTest, TheFileOfConfigReplacesTheContentsAndAContentWithoutOneAnswersEmptyTexts) {
    const fs::path own = dir / "own.json";
    std::ofstream(own) << R"({"IronAds": "own-key"})";
    Stage stage;
    ScenarioPlugin plugin = prepare_scenario_plugin(stage, WRAPLINE_SOURCE_DIR "/content", own.string(), dir.string());
    EXPECT_EQ(written(plugin)["IronAds"], "own-key");
    // The content's file has "1" here. An empty text shows that the given file replaces it whole
    // instead of being merged over it.
    EXPECT_EQ(written(plugin)["AdsPerameter"], "");

    // This folder does not exist. A missing content file is no error; its slots are just empty.
    plugin = prepare_scenario_plugin(stage, (dir / "no-content").string(), "", dir.string());
    EXPECT_EQ(written(plugin)["IronAds"], "");
}

TEST_F(ScenarioPluginTest, HowAndWhenItAnswersComeFromTheScript) {
    Stage stage;
    stage.config_answer = ConfigAnswer::Fail;
    stage.config_after = 2.5;
    ScenarioPlugin plugin = prepare_scenario_plugin(stage, WRAPLINE_SOURCE_DIR "/content", "", dir.string());
    EXPECT_EQ(plugin.answers.answer, ConfigAnswer::Fail);
    EXPECT_EQ(plugin.answers.after, 2.5);
    // Always a list, so no scenario inherits the last one's from the shared JVM.
    EXPECT_EQ(plugin.answers.installed_packages, std::vector<std::string>{});
    stage.installed = {"com.example.kite"};
    plugin = prepare_scenario_plugin(stage, WRAPLINE_SOURCE_DIR "/content", "", dir.string());
    EXPECT_EQ(plugin.answers.installed_packages, std::vector<std::string>{"com.example.kite"});
}

TEST_F(ScenarioPluginTest, AFolderThatCannotTakeTheFileIsAnError) {
    Stage stage;
    // The folder "missing" is not created beforehand, so writing the configuration there fails and
    // the plugin carries the error.
    ScenarioPlugin plugin = prepare_scenario_plugin(stage, WRAPLINE_SOURCE_DIR "/content", "", (dir / "missing").string());
    EXPECT_NE(plugin.error.find("cannot write"), std::string::npos) << plugin.error;
}

}  // namespace
}  // namespace wrapline
