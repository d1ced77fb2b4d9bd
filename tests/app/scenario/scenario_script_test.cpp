/*
 * Pins down the scenario script language: how a line splits into tokens, how those become stage
 * settings, a start and steps, and the exact wording of errors. Valid commands are compared with
 * hand-built values, then formatted and parsed again, so parser and formatter check each other.
 * Tables pair bad scripts with their first error. Parsing from text needs no files on disk; the
 * ScenarioFiles tests write real ones, because parse_scenario also checks that the files a script
 * names exist.
 */
#include "app/scenario/scenario_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/scenario/scenario_lexer.h"

namespace wrapline {

// Failures show the command as a script line instead of raw bytes.
void PrintTo(const Command& command, std::ostream* os) { *os << format_command(command); }

namespace {

namespace fs = std::filesystem;

// Builds a path from its parts, so that expected values do not depend on the parser's own
// splitting at slashes.
ObjectPath path_of(std::initializer_list<const char*> names) {
    ObjectPath p;
    for (auto n : names) p.names.emplace_back(n);
    return p;
}

// The default name is what error texts and source places in the tests below begin with. Tests on
// relative paths pass their own, since the folder is taken from it.
ScenarioParseResult parse(const std::string& text, const std::string& file = "t.scn") {
    return parse_scenario_text(text, file);
}

// ---- Tokens -------------------------------------------------------------------

struct LexCase {
    const char* line;
    // Each token is its text and whether quotes were used. The flag matters later on: it separates
    // the text "3" from the number 3.
    std::vector<ScriptToken> tokens;
};

TEST(ScenarioLexer, SplitsQuotesEscapesAndComments) {
    // A quote anywhere in a word marks the whole token as quoted, so IronAds="a b" is one token
    // with the quotes removed. An empty pair of quotes still gives a token, which is how a script
    // writes an empty text. A hash outside quotes ends the line even in the middle of a word, and
    // a carriage return at the end is dropped.
    const LexCase cases[] = {
        {"press Hand", {{"press", false}, {"Hand", false}}},
        {"  \tdrag  1\t2  ", {{"drag", false}, {"1", false}, {"2", false}}},
        {"press \"Main Camera\"", {{"press", false}, {"Main Camera", true}}},
        {"expect log \"a # b\" # trailing", {{"expect", false}, {"log", false}, {"a # b", true}}},
        {"expect log \"say \\\"hi\\\"\"", {{"expect", false}, {"log", false}, {"say \"hi\"", true}}},
        {"x \"a\\\\b\"", {{"x", false}, {"a\\b", true}}},
        {"x \"C:\\dir\\n\"", {{"x", false}, {"C:\\dir\\n", true}}},  // other escapes stay as written
        {"x a\\b", {{"x", false}, {"a\\b", false}}},                  // no escapes outside quotes
        {"config IronAds=\"a b\"", {{"config", false}, {"IronAds=a b", true}}},
        {"expect text T \"\"", {{"expect", false}, {"text", false}, {"T", false}, {"", true}}},
        {"run 1#no blank needed", {{"run", false}, {"1", false}}},
        {"# a whole comment", {}},
        {"", {}},
        {"run 2\r", {{"run", false}, {"2", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        LexedLine lexed = lex_scenario_line(c.line);
        // Checked along with the tokens because an error also leaves the list empty, which would
        // otherwise look like the blank and comment cases.
        EXPECT_EQ(lexed.error, "");
        EXPECT_EQ(lexed.tokens, c.tokens);
    }
}

TEST(ScenarioLexer, UnterminatedQuoteIsAnError) {
    // Columns count from 1 and point at the quote that was left open, not at the end of the line.
    // In the last case the pair at columns 3 to 5 is closed, so the quote at 7 is named.
    const std::pair<const char*, const char*> cases[] = {
        {"expect log \"abc", "unterminated quote (opened at column 12)"},
        {"x \"a\\\"", "unterminated quote (opened at column 3)"},  // the quote is escaped
        {"x \"a\" \"", "unterminated quote (opened at column 7)"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        LexedLine lexed = lex_scenario_line(line);
        EXPECT_EQ(lexed.error, message);
        // Tokens read before the open quote are thrown away too: "x" was complete, but a broken
        // line gives nothing to act on.
        EXPECT_TRUE(lexed.tokens.empty());
    }
}

// ---- Command forms ------------------------------------------------------------

struct FormCase {
    const char* line;
    // Built from the command structs directly, with optional parts filled in, so the table also
    // fixes the defaults.
    Command expected;
};

TEST(ScenarioScript, EveryCommandFormParses) {
    const AdKey g1_inter{AdNetwork::Google1, AdFormat::Interstitial};
    // Some forms are chosen by their arguments. Two numbers after press make a point, one word a
    // path; set with two arguments writes a class-wide field, with three a component's field.
    // Left-out values get defaults: 1 frame for drag, 0.001 for the tolerance of position and
    // fill. For pref, a bare 4 is an integer, while "4" and bob are texts. A list or object value
    // keeps its inner quotes, so ["a","b c"] arrives as one unquoted value despite the blank.
    const FormCase cases[] = {
        {"run 2.5", RunSeconds{2.5}},
        {"run 0", RunSeconds{0}},
        {"frames 30", RunFrames{30}},
        {"press Hand", PressObject{path_of({"Hand"})}},
        {"press \"Main Camera\"", PressObject{path_of({"Main Camera"})}},
        {"press -1.5 +2", PressPoint{-1.5, 2}},
        {"drag 1 2", Drag{1, 2, 1}},
        {"drag 1 2 10", Drag{1, 2, 10}},
        {"release", Release{}},
        {"click \"Canvas/Win Panel/Next\"", Click{path_of({"Canvas", "Win Panel", "Next"})}},
        {"call Loader Scence_Loader.Load_Selected_Level", Call{path_of({"Loader"}), "Scence_Loader", "Load_Selected_Level", {}}},
        {"call Loader Scence_Loader.Load_Selected_Level 3",
         Call{path_of({"Loader"}), "Scence_Loader", "Load_Selected_Level", RawValue{"3", false}}},
        {"call Loader Scence_Loader.Load \"3\"", Call{path_of({"Loader"}), "Scence_Loader", "Load", RawValue{"3", true}}},
        {"call Manager Hub.Names [\"a\",\"b c\"]",
         Call{path_of({"Manager"}), "Hub", "Names", RawValue{"[\"a\",\"b c\"]", false}}},
        {"set Hand GameManager.P_Win player_sad",
         SetField{path_of({"Hand"}), "GameManager", "P_Win", RawValue{"player_sad", false}}},
        {"set \"Canvas/Win Panel\" Text.text \"Level 2\"",
         SetField{path_of({"Canvas", "Win Panel"}), "Text", "text", RawValue{"Level 2", true}}},
        {"set Hand GameManager.Target @Target", SetField{path_of({"Hand"}), "GameManager", "Target", RawValue{"@Target", false}}},
        {"set Hand GameManager.Target null", SetField{path_of({"Hand"}), "GameManager", "Target", RawValue{"null", false}}},
        {"set Hand GameManager.disebleObjectList [\"@Enemy/Eyes\",null]",
         SetField{path_of({"Hand"}), "GameManager", "disebleObjectList", RawValue{"[\"@Enemy/Eyes\",null]", false}}},
        {"set Hand Probe.other {\"prefab\":\"spark\"}",
         SetField{path_of({"Hand"}), "Probe", "other", RawValue{"{\"prefab\":\"spark\"}", false}}},
        {"set AdManager.AdsPerameter \"6\"", SetStatic{"AdManager", "AdsPerameter", RawValue{"6", true}}},
        {"set GameManager.instance @Hand", SetStatic{"GameManager", "instance", RawValue{"@Hand", false}}},
        {"set Probe.class_counter -2.5", SetStatic{"Probe", "class_counter", RawValue{"-2.5", false}}},
        {"ad close", AdClose{}},
        {"ad earn", AdEarn{}},
        {"pause", Pause{}},
        {"resume", Resume{}},
        {"quit", Quit{}},
        {"clock +3d", ClockShift{3 * 86400}},
        {"clock +90m", ClockShift{90 * 60}},
        {"clock -1d", ClockShift{-86400}},
        {"clock 36h", ClockShift{36 * 3600}},
        {"clock -45s", ClockShift{-45}},
        {"clock +0s", ClockShift{0}},
        {"clock +1000000d", ClockShift{1000000LL * 86400}},
        {"expect log \"Level Complete\"", ExpectLog{"Level Complete"}},
        {"expect log Won", ExpectLog{"Won"}},
        {"expect nolog \"error\"", ExpectNoLog{"error"}},
        {"expect count \"tick\" 3", ExpectCount{"tick", 3}},
        {"mark", Mark{}},
        {"expect scene 3", ExpectScene{3}},
        {"expect active \"Canvas/Win Panel\" true", ExpectActive{path_of({"Canvas", "Win Panel"}), true}},
        {"expect active Enemy/Eyes false", ExpectActive{path_of({"Enemy", "Eyes"}), false}},
        {"expect sprite Player player_happy", ExpectSprite{path_of({"Player"}), "player_happy"}},
        {"expect interactable Canvas/Next false", ExpectInteractable{path_of({"Canvas", "Next"}), false}},
        {"expect text Canvas/Score \"Level 1\"", ExpectText{path_of({"Canvas", "Score"}), "Level 1"}},
        {"expect visible Player true", ExpectVisible{path_of({"Player"}), true}},
        {"expect tag Hand Hand", ExpectTag{path_of({"Hand"}), "Hand"}},
        {"expect children Enemy 2", ExpectChildren{path_of({"Enemy"}), 2}},
        {"expect points Rope 12", ExpectPoints{path_of({"Rope"}), 12}},
        {"expect position Hand -3 0", ExpectPosition{path_of({"Hand"}), -3, 0, 0.001}},
        {"expect position Hand 1.25 2 0.1", ExpectPosition{path_of({"Hand"}), 1.25, 2, 0.1}},
        {"expect field Hand GameManager.Mouse_is_up true",
         ExpectField{path_of({"Hand"}), "GameManager", "Mouse_is_up", RawValue{"true", false}}},
        {"expect field Hand GameManager.P_Win \"player happy\"",
         ExpectField{path_of({"Hand"}), "GameManager", "P_Win", RawValue{"player happy", true}}},
        {"expect static AdManager.AdsPerameter null", ExpectStatic{"AdManager", "AdsPerameter", RawValue{"null", false}}},
        {"expect static AdManager.timer 30", ExpectStatic{"AdManager", "timer", RawValue{"30", false}}},
        {"expect pref Level 4", ExpectPref{"Level", 4}},
        {"expect pref Name \"4\"", ExpectPref{"Name", std::string("4")}},
        {"expect pref Name bob", ExpectPref{"Name", std::string("bob")}},
        {"expect nopref Level", ExpectNoPref{"Level"}},
        {"expect fill Canvas/Bar 0.7", ExpectFill{path_of({"Canvas", "Bar"}), 0.7, 0.001}},
        {"expect fill Canvas/Bar 1 0.05", ExpectFill{path_of({"Canvas", "Bar"}), 1, 0.05}},
        {"expect ad google1.interstitial shown", ExpectAd{g1_inter, ExpectAd::State::Shown}},
        {"expect ad google2.rewarded loaded", ExpectAd{{AdNetwork::Google2, AdFormat::Rewarded}, ExpectAd::State::Loaded}},
        {"expect ad mediation.appopen none", ExpectAd{{AdNetwork::Mediation, AdFormat::AppOpen}, ExpectAd::State::None}},
        {"expect ad google1.banner none", ExpectAd{{AdNetwork::Google1, AdFormat::Banner}, ExpectAd::State::None}},
        {"expect ad google1.rectangle shown", ExpectAd{{AdNetwork::Google1, AdFormat::Rectangle}, ExpectAd::State::Shown}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto result = parse(std::string("boot\n") + c.line + "\n");
        // An ASSERT and not an EXPECT: a failed parse has no scenario, and the next lines
        // dereference it.
        ASSERT_TRUE(result.ok()) << result.error_text();
        ASSERT_EQ(result.scenario->steps.size(), 1u);
        const ScenarioStep& step = result.scenario->steps[0];
        EXPECT_EQ(step.command, c.expected);
        EXPECT_EQ(step.where, (SourceLocation{"t.scn", 2}));

        // The canonical spelling reads back as the same command.
        std::string formatted = format_command(step.command);
        // Formatting may change the spelling but not the meaning: "clock 36h" comes back as "clock
        // +36h" and must still be the same shift.
        auto again = parse("boot\n" + formatted + "\n");
        ASSERT_TRUE(again.ok()) << formatted << "\n" << again.error_text();
        EXPECT_EQ(again.scenario->steps.at(0).command, c.expected) << formatted;
        // Checks the beginning of the line against command_name, so the name a command is known by
        // is the one it is written with.
        EXPECT_EQ(formatted.substr(0, command_name(step.command).size()), command_name(step.command));
    }
}

TEST(ScenarioScript, FormattingQuotesAwkwardTexts) {
    // Texts that would change meaning if written bare. A hash would start a comment, a blank would
    // split the word, and an empty text would vanish. The quoted flag has to survive as well: the
    // text "null" must not come back as a null, nor the text "[1,2]" as a list. The unquoted list
    // holds a hash and escaped quotes inside its own JSON strings, and these must stay as they
    // are.
    const Command cases[] = {
        ExpectText{path_of({"Canvas", "Win Panel"}), "say \"hi\" \\ # not a comment"},
        ExpectLog{""},
        ExpectTag{path_of({"A"}), "two words"},
        ExpectPref{"my key", std::string("x")},
        ExpectStatic{"C", "F", RawValue{"null", true}},
        Call{path_of({"A"}), "C", "Op", RawValue{"", true}},
        SetField{path_of({"Main Camera"}), "C", "F", RawValue{"[\"a # b\",\"say \\\"hi\\\"\"]", false}},
        SetStatic{"C", "F", RawValue{"two words", true}},
        SetStatic{"C", "F", RawValue{"[1,2]", true}},  // a text that looks like a list
    };
    for (const auto& command : cases) {
        std::string formatted = format_command(command);
        SCOPED_TRACE(formatted);
        auto result = parse("boot\n" + formatted);
        ASSERT_TRUE(result.ok()) << result.error_text();
        EXPECT_EQ(result.scenario->steps.at(0).command, command);
    }
    // The tolerance is written out even when it equals the default, so the formatted line does not
    // depend on that default.
    EXPECT_EQ(format_command(ExpectPosition{path_of({"Hand"}), -3, 0.5, 0.001}), "expect position Hand -3 0.5 0.001");
    EXPECT_EQ(format_command(PressObject{path_of({"Main Camera"})}), "press \"Main Camera\"");
    // A clock shift in the largest unit that is whole.
    EXPECT_EQ(format_command(ClockShift{3 * 86400}), "clock +3d");
    // 36 hours is a day and a half, so days would not be whole and hours are used.
    EXPECT_EQ(format_command(ClockShift{36 * 3600}), "clock +36h");
    // Likewise an hour and a half is no whole number of hours, which leaves 90 minutes. The sign
    // is kept in front.
    EXPECT_EQ(format_command(ClockShift{-90 * 60}), "clock -90m");
    // 61 seconds is just over a minute, so the smallest unit is the one left.
    EXPECT_EQ(format_command(ClockShift{-61}), "clock -61s");
}

TEST(ScenarioScript, RawValuesKnowNullNumbersAndFlags) {
    // A raw value keeps its text and the quoted flag, and its meaning is worked out when asked.
    // Quotes make it a text for each of the three questions, so "3" is no number and "true" is no
    // flag.
    EXPECT_TRUE((RawValue{"null", false}.is_null()));
    EXPECT_FALSE((RawValue{"null", true}.is_null()));  // the text "null"
    EXPECT_EQ((RawValue{"1e-4", false}.number()), 1e-4);
    EXPECT_EQ((RawValue{"3", true}.number()), std::nullopt);
    // A text that does not read as a number gives no value instead of 0, so a caller can tell the
    // two apart.
    EXPECT_EQ((RawValue{"abc", false}.number()), std::nullopt);
    EXPECT_EQ((RawValue{"false", false}.flag()), false);
    EXPECT_EQ((RawValue{"true", true}.flag()), std::nullopt);
}

// ---- Stage ----------------------------------------------------------------------

TEST(ScenarioScript, StageDefaults) {
    // The shortest script that parses: one start and nothing else, so what is read below is what
    // the parser fills in by itself.
    auto result = parse("boot\n");
    ASSERT_TRUE(result.ok()) << result.error_text();
    const Stage& stage = result.scenario->stage;
    EXPECT_EQ(stage.seed, 1u);
    EXPECT_EQ(stage.fps, 60);
    EXPECT_TRUE(stage.online);
    EXPECT_TRUE(stage.prefs.empty());
    EXPECT_TRUE(stage.config.empty());
    EXPECT_EQ(stage.config_answer, ConfigAnswer::Slots);
    // Unset rather than 0, so a stage without "config after" can be told from one that asks for no
    // delay.
    EXPECT_EQ(stage.config_after, std::nullopt);
    EXPECT_TRUE(stage.ads.empty());
    EXPECT_TRUE(stage.served.empty());
    EXPECT_TRUE(stage.installed.empty());
    EXPECT_EQ(result.scenario->start.kind, Start::Kind::Boot);
    EXPECT_EQ(result.scenario->start.where, (SourceLocation{"t.scn", 1}));
    // The start is held apart from the steps, so boot does not show up in this list.
    EXPECT_TRUE(result.scenario->steps.empty());
}

TEST(ScenarioScript, StageSettings) {
    auto result = parse(
        "# loading screen with a slow answer\n"
        "seed 42\n"
        "fps 30\n"
        "pref Level 7\n"
        "pref Name \"Ann Lee\"\n"
        "online false\n"
        "config AdsPerameter=1 InterTimer=30\n"
        "config 0=\"app key\" 16=\n"
        "config after 2.5\n"
        "installed com.example.kite \"com.example.orbit\"\n"
        "boot\n");
    ASSERT_TRUE(result.ok()) << result.error_text();
    const Stage& stage = result.scenario->stage;
    EXPECT_EQ(stage.seed, 42u);
    EXPECT_EQ(stage.fps, 30);
    ASSERT_EQ(stage.prefs.size(), 2u);
    EXPECT_EQ(stage.prefs[0], (PrefPreset{"Level", 7, {"t.scn", 4}}));
    EXPECT_EQ(stage.prefs[1], (PrefPreset{"Name", std::string("Ann Lee"), {"t.scn", 5}}));
    EXPECT_FALSE(stage.online);
    // Names and numbers end up as slot numbers, so AdsPerameter becomes 19 and InterTimer 20. The
    // order is that of the script, across both config lines. "16=" is kept as an assignment of an
    // empty text, which can blank a slot that a configuration file fills.
    const std::vector<ConfigAssignment> config = {
        {19, "1", {"t.scn", 7}}, {20, "30", {"t.scn", 7}}, {0, "app key", {"t.scn", 8}}, {16, "", {"t.scn", 8}}};
    EXPECT_EQ(stage.config, config);
    // Assignments and "config after" do not pick a kind of answer, so it stays at the default.
    EXPECT_EQ(stage.config_answer, ConfigAnswer::Slots);
    EXPECT_EQ(stage.config_after, 2.5);
    EXPECT_EQ(stage.installed, (std::vector<std::string>{"com.example.kite", "com.example.orbit"}));
}

TEST(ScenarioScript, ConfigFailOrNone) {
    auto fail = parse("config fail\nboot\n");
    ASSERT_TRUE(fail.ok()) << fail.error_text();
    EXPECT_EQ(fail.scenario->stage.config_answer, ConfigAnswer::Fail);
    // A delay may go together with an answer of none; the two are separate settings and do not
    // clash as a repeated one would.
    auto none = parse("config none\nconfig after 1\nboot\n");
    ASSERT_TRUE(none.ok()) << none.error_text();
    EXPECT_EQ(none.scenario->stage.config_answer, ConfigAnswer::None);
    auto stuck = parse("config stuck\nboot\n");
    ASSERT_TRUE(stuck.ok()) << stuck.error_text();
    EXPECT_EQ(stuck.scenario->stage.config_answer, ConfigAnswer::Stuck);
}

TEST(ScenarioScript, ConfigSlotNamesMatchNumbers) {
    EXPECT_EQ(config_slot_index("IronAds"), 0);
    EXPECT_EQ(config_slot_index("AdsPerameter"), 19);
    EXPECT_EQ(config_slot_index("UltimateOffer"), 25);
    // Slot names are matched with case, so this lower-case spelling finds nothing.
    EXPECT_EQ(config_slot_index("adsperameter"), std::nullopt);
    EXPECT_EQ(config_slot_name(15), "OnVpn");
    // Slots run from 0 to 25; one past the end gives an empty name and not a failure.
    EXPECT_EQ(config_slot_name(26), "");
    // Going from number to name and back also proves that no two slots share a name, since a
    // shared one could lead back to just one of them.
    for (int slot = 0; slot < config_slot_count; ++slot)
        EXPECT_EQ(config_slot_index(config_slot_name(slot)), slot);
}

TEST(ScenarioScript, AdsQueuePerKeyInOrder) {
    // Three lines are for google1.interstitial, mixed with lines for other keys. They must stay in
    // their written order, because they form a queue.
    auto result = parse(
        "ads google1.interstitial fail 3 x2\n"
        "ads mediation.rewarded none\n"
        "ads google1.interstitial fill 0.5\n"
        "ads google1.banner fill 0\n"
        "ads google1.interstitial fail 0\n"
        "boot\n");
    ASSERT_TRUE(result.ok()) << result.error_text();
    const auto& ads = result.scenario->stage.ads;
    // One entry per network and format, not one per line: five lines, three keys.
    ASSERT_EQ(ads.size(), 3u);
    using K = AdBehaviour::Kind;
    // The numbers are seconds, code and repeat count. "fail 3 x2" gives 0, 3, 2 and "fill 0.5"
    // gives 0.5, 0, 1: parts that do not apply are 0, and the repeat is 1 unless written.
    const std::vector<AdBehaviour> inter = {
        {{K::Fail, 0, 3, 2}, {"t.scn", 1}}, {{K::Fill, 0.5, 0, 1}, {"t.scn", 3}}, {{K::Fail, 0, 0, 1}, {"t.scn", 5}}};
    EXPECT_EQ(ads.at({AdNetwork::Google1, AdFormat::Interstitial}), inter);
    EXPECT_EQ(ads.at({AdNetwork::Google1, AdFormat::Banner}),
              (std::vector<AdBehaviour>{{{K::Fill, 0, 0, 1}, {"t.scn", 4}}}));
    EXPECT_EQ(ads.at({AdNetwork::Mediation, AdFormat::Rewarded}),
              (std::vector<AdBehaviour>{{{K::None, 0, 0, 1}, {"t.scn", 2}}}));
    EXPECT_EQ(ad_key_name({AdNetwork::Google2, AdFormat::AppOpen}), "google2.appopen");
}

// ---- Relative paths -------------------------------------------------------------

TEST(ScenarioScript, FilesResolveAgainstTheScriptFolder) {
    // One row gives the script's own path, the arguments of its open and serve lines, and what
    // these must turn into.
    struct Case {
        const char* script_path;
        const char* open;
        const char* expected_scene;
        const char* serve;
        const char* expected_path;
        const char* expected_file;
    };
    // Relative names are joined to the script's folder and then tidied: tests/scenarios with
    // ../../content/scenes/level_001.json becomes content/scenes/level_001.json, and ./x.json
    // beside a.scn becomes x.json. An absolute name is left alone. A served path without a leading
    // slash gets one, so feed becomes /feed.
    const Case cases[] = {
        {"tests/scenarios/a.scn", "level.json", "tests/scenarios/level.json", "/feed.json data/feed.json",
         "/feed.json", "tests/scenarios/data/feed.json"},
        {"tests/scenarios/a.scn", "../../content/scenes/level_001.json", "content/scenes/level_001.json",
         "feed feed.json", "/feed", "tests/scenarios/feed.json"},
        {"a.scn", "\"my level.json\"", "my level.json", "/x ./x.json", "/x", "x.json"},
        {"/abs/s/a.scn", "/other/level.json", "/other/level.json", "/f ../f.json", "/f", "/abs/f.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script_path);
        // None of these files has to exist, as parsing from text only works out the names.
        auto result = parse(std::string("serve ") + c.serve + "\nopen " + c.open + "\n", c.script_path);
        ASSERT_TRUE(result.ok()) << result.error_text();
        const Scenario& s = *result.scenario;
        EXPECT_EQ(s.start.kind, Start::Kind::SceneFile);
        EXPECT_EQ(s.start.scene_file, c.expected_scene);
        ASSERT_EQ(s.stage.served.size(), 1u);
        EXPECT_EQ(s.stage.served[0].path, c.expected_path);
        EXPECT_EQ(s.stage.served[0].file, c.expected_file);
        // The script's own path is kept as it was given, without tidying.
        EXPECT_EQ(s.file, c.script_path);
    }
}

TEST(ScenarioScript, OpenByBuildIndex) {
    // A bare whole number picks a scene by its build index.
    auto result = parse("open 3\n");
    ASSERT_TRUE(result.ok()) << result.error_text();
    EXPECT_EQ(result.scenario->start.kind, Start::Kind::BuildIndex);
    EXPECT_EQ(result.scenario->start.build_index, 3);
    // Quoted, it is a file name.
    auto file = parse("open \"3\"\n", "s/a.scn");
    ASSERT_TRUE(file.ok()) << file.error_text();
    EXPECT_EQ(file.scenario->start.kind, Start::Kind::SceneFile);
    // A file that is really called 3 can therefore be opened by quoting it, and then it resolves
    // against the script's folder like other names.
    EXPECT_EQ(file.scenario->start.scene_file, "s/3");
}

// Gives each test an empty folder on disk with a data folder inside it. Scripts written there can
// name neighbouring files by relative paths.
class ScenarioFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's, so these tests do not disturb each other when
        // they run at the same time.
        dir_ = fs::path(::testing::TempDir()) /
               ("scenario_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left; a stale file could make a missing
        // one seem to exist.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& text) {
        // Binary mode keeps line ends as given, which the test with carriage returns relies on.
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return (dir_ / name).string();
    }
    fs::path dir_;
};

TEST_F(ScenarioFiles, ReadsAFileAndChecksTheFilesItNames) {
    write("data/feed.json", "{}");
    write("level.json", "{}");
    // The carriage returns must not end up in the file names: with one attached, level.json would
    // not be found.
    std::string script = write("a.scn", "serve /feed data/feed.json\r\nopen level.json\r\nrun 1\r\n");
    auto result = parse_scenario(script);
    ASSERT_TRUE(result.ok()) << result.error_text();
    EXPECT_EQ(result.scenario->stage.served.at(0).file, (dir_ / "data/feed.json").string());
    EXPECT_EQ(result.scenario->start.scene_file, (dir_ / "level.json").string());
    EXPECT_EQ(result.scenario->steps.at(0).where, (SourceLocation{script, 3}));
}

TEST_F(ScenarioFiles, MissingFilesAreReported) {
    std::string script = write("a.scn", "serve /feed data/missing.json\nopen nowhere.json\n");
    auto result = parse_scenario(script);
    // Both files are reported, so one missing file does not hide the next.
    ASSERT_EQ(result.errors.size(), 2u) << result.error_text();
    // The message shows the resolved path and not the one in the script, which tells where the
    // file was looked for.
    EXPECT_EQ(result.errors[0].text(), script + ":1: serve: no such file: " + (dir_ / "data/missing.json").string());
    EXPECT_EQ(result.errors[1].text(), script + ":2: open: no such file: " + (dir_ / "nowhere.json").string());
    // Text parsing leaves files alone unless asked.
    EXPECT_TRUE(parse_scenario_text("serve /feed data/missing.json\nboot\n", script).ok());
}

TEST_F(ScenarioFiles, UnreadableScript) {
    std::string missing = (dir_ / "none.scn").string();
    auto result = parse_scenario(missing);
    ASSERT_FALSE(result.ok());
    // With no line to point at, the message has the file name alone. The text ends with a line
    // break, as it does for a list of errors.
    EXPECT_EQ(result.error_text(), missing + ": cannot read the scenario file\n");
    // A path that exists but is no regular file must be refused too, instead of being read as an
    // empty script.
    EXPECT_FALSE(parse_scenario(dir_.string()).ok());  // a folder
}

// ---- Errors ---------------------------------------------------------------------

struct ErrorCase {
    const char* script;
    // Compared in full, so a change of wording in the parser means a change in these tables.
    const char* error;  // the first error, exactly
};

TEST(ScenarioScript, BadLinesNameFileLineAndProblem) {
    // Argument counts leave out the command and check name: "expect position Hand 1" has 2. Blanks
    // split arguments, so "[1, 2]" is two of them and that set line has 4. The clock limit of
    // 1000000 days is 86400000000 seconds, which makes -86400000001s one second too much. Repeated
    // settings are found by meaning, not spelling: slot 19 and AdsPerameter are the same, and so
    // are /a and a in serve.
    const ErrorCase cases[] = {
        // unknown commands
        {"boot\njump 3", "s/t.scn:2: unknown command 'jump'"},
        {"boot\nrelase", "s/t.scn:2: unknown command 'relase' (did you mean 'release'?)"},
        {"boot\nexpect colour Hand red", "s/t.scn:2: unknown check 'expect colour'"},
        {"boot\nexpect positon Hand 1 2", "s/t.scn:2: unknown check 'expect positon' (did you mean 'position'?)"},
        {"boot\nexpect", "s/t.scn:2: expect: which check? (log, nolog, count, scene, active, ...)"},
        {"boot\nad", "s/t.scn:2: ad: close or earn?"},
        {"boot\nad skip", "s/t.scn:2: unknown ad action 'ad skip'"},
        {"Seed 3\nboot", "s/t.scn:1: unknown command 'Seed' (did you mean 'seed'?)"},
        // argument counts
        {"boot\ndrag 1", "s/t.scn:2: drag: got 1 argument; usage: drag X Y [N]"},
        {"boot\npress", "s/t.scn:2: press: got 0 arguments; usage: press PATH | press X Y"},
        {"boot\nrelease now", "s/t.scn:2: release: got 1 argument; usage: release"},
        {"boot\nexpect log a b", "s/t.scn:2: expect log: got 2 arguments; usage: expect log \"TEXT\""},
        {"boot\nexpect position Hand 1", "s/t.scn:2: expect position: got 2 arguments; usage: expect position PATH X Y [TOL]"},
        {"boot\ncall A C.Op 1 2", "s/t.scn:2: call: got 4 arguments; usage: call PATH COMPONENT.OP [ARG]"},
        {"installed\nboot", "s/t.scn:1: installed: got 0 arguments; usage: installed PACKAGE ..."},
        {"boot\nset A", "s/t.scn:2: set: got 1 argument; usage: set PATH COMPONENT.FIELD VALUE | set CLASS.FIELD VALUE"},
        {"boot\nset A C.F [1, 2]",
         "s/t.scn:2: set: got 4 arguments; usage: set PATH COMPONENT.FIELD VALUE | set CLASS.FIELD VALUE"},
        {"set C.F 1\nboot", "s/t.scn:1: set acts on the running app, so it must come after boot/open (line 2)"},
        {"boot 1", "s/t.scn:1: boot: got 1 argument; usage: boot"},
        {"config fail now\nboot",
         "s/t.scn:1: config: got 2 arguments; usage: config SLOT=TEXT ... | config fail | config none | config stuck | "
         "config after SECONDS"},
        // a configuration text goes into JSON, which holds only UTF-8
        {"config AdsPerameter=\xff\xfe\nboot", "s/t.scn:1: config: TEXT of slot 19 is not UTF-8"},
        {"config 3=ok 4=\xc0\xaf\nboot", "s/t.scn:1: config: TEXT of slot 4 is not UTF-8"},
        {"ads google1.banner fill\nboot",
         "s/t.scn:1: ads: got 2 arguments; usage: ads NETWORK.FORMAT fill SECONDS | fail CODE [xN] | none"},
        // clock shifts
        {"boot\nclock", "s/t.scn:2: clock: got 0 arguments; usage: clock +3d | clock -90m (units d, h, m, s)"},
        {"boot\nclock 3", "s/t.scn:2: clock: the shift must be a whole number with a unit d, h, m or s (+3d, -90m), got '3'"},
        {"boot\nclock +1.5d", "s/t.scn:2: clock: the shift must be a whole number with a unit d, h, m or s (+3d, -90m), got '+1.5d'"},
        {"boot\nclock +3w", "s/t.scn:2: clock: the shift must be a whole number with a unit d, h, m or s (+3d, -90m), got '+3w'"},
        {"boot\nclock d", "s/t.scn:2: clock: the shift must be a whole number with a unit d, h, m or s (+3d, -90m), got 'd'"},
        {"boot\nclock +-3d", "s/t.scn:2: clock: the shift must be a whole number with a unit d, h, m or s (+3d, -90m), got '+-3d'"},
        {"boot\nclock +3D", "s/t.scn:2: clock: the shift must be a whole number with a unit d, h, m or s (+3d, -90m), got '+3D'"},
        {"boot\nclock +1000001d", "s/t.scn:2: clock: the shift is out of range (at most 1000000 days either way): '+1000001d'"},
        {"boot\nclock -86400000001s", "s/t.scn:2: clock: the shift is out of range (at most 1000000 days either way): '-86400000001s'"},
        {"boot\nclock 99999999999999999999m", "s/t.scn:2: clock: the shift is out of range (at most 1000000 days either way): '99999999999999999999m'"},
        {"clock +1d\nboot", "s/t.scn:1: clock acts on the running app, so it must come after boot/open (line 2)"},
        // numbers
        {"boot\nrun abc", "s/t.scn:2: run: SECONDS must be a number, got 'abc'"},
        {"boot\nrun -1", "s/t.scn:2: run: SECONDS must be 0 or more, got '-1'"},
        {"boot\nrun inf", "s/t.scn:2: run: SECONDS must be a number, got 'inf'"},
        {"boot\nframes 1.5", "s/t.scn:2: frames: N must be a whole number, got '1.5'"},
        {"boot\nframes 99999999999", "s/t.scn:2: frames: N is out of range: '99999999999'"},
        {"boot\nframes -2", "s/t.scn:2: frames: N must be 0 or more, got '-2'"},
        {"boot\npress 1 y", "s/t.scn:2: press: Y must be a number, got 'y'"},
        {"boot\ndrag 1 2 0", "s/t.scn:2: drag: N must be 1 or more, got '0'"},
        {"boot\nexpect count \"x\" some", "s/t.scn:2: expect count: N must be a whole number, got 'some'"},
        {"boot\nexpect position Hand 1 2 -0.1", "s/t.scn:2: expect position: TOL must be 0 or more, got '-0.1'"},
        {"boot\nexpect fill Bar full", "s/t.scn:2: expect fill: VALUE must be a number, got 'full'"},
        {"fps 0\nboot", "s/t.scn:1: fps: N must be 1 or more, got '0'"},
        {"seed -3\nboot", "s/t.scn:1: seed: N must be a whole number 0 or more, got '-3'"},
        {"open -1", "s/t.scn:1: open: N must be 0 or more, got '-1'"},
        {"pref Coins 1.5\nboot",
         "s/t.scn:1: pref: the store holds integers and texts; '1.5' is neither (write \"1.5\" for a text)"},
        {"config after soon\nboot", "s/t.scn:1: config: SECONDS must be a number, got 'soon'"},
        {"ads google1.banner fail x3\nboot", "s/t.scn:1: ads: CODE must be a whole number, got 'x3'"},
        // flags
        {"boot\nexpect active Hand yes", "s/t.scn:2: expect active: the value must be true or false, got 'yes'"},
        {"boot\nexpect visible Hand True", "s/t.scn:2: expect visible: the value must be true or false, got 'True'"},
        {"online maybe\nboot", "s/t.scn:1: online: the value must be true or false, got 'maybe'"},
        // ads
        {"ads google3.banner fill 1\nboot", "s/t.scn:1: ads: unknown ad network 'google3' (google1, google2 or mediation)"},
        {"ads google1.video fill 1\nboot",
         "s/t.scn:1: ads: unknown ad format 'video' (banner, rectangle, interstitial, rewarded or appopen)"},
        {"ads google1 fill 1\nboot", "s/t.scn:1: ads: expected NETWORK.FORMAT, got 'google1'"},
        {"ads google1.banner show 1\nboot",
         "s/t.scn:1: ads: unknown ad behaviour 'show' (fill SECONDS, fail CODE [xN] or none)"},
        {"ads google1.banner fail 3 2\nboot", "s/t.scn:1: ads: the repeat must be xN with N 1 or more, got '2'"},
        {"ads google1.banner fail 3 x0\nboot", "s/t.scn:1: ads: the repeat must be xN with N 1 or more, got 'x0'"},
        {"boot\nexpect ad google1.banner gone", "s/t.scn:2: expect ad: the state must be shown, loaded or none, got 'gone'"},
        {"boot\nexpect ad acme.banner shown", "s/t.scn:2: expect ad: unknown ad network 'acme' (google1, google2 or mediation)"},
        // config slots
        {"config 26=x\nboot", "s/t.scn:1: config: slot 26 is out of range (0-25)"},
        {"config Foo=x\nboot",
         "s/t.scn:1: config: unknown config slot 'Foo' (a slot number 0-25 or a LoadingScene field name such as AdsPerameter)"},
        {"config AdsParameter=1\nboot",
         "s/t.scn:1: config: unknown config slot 'AdsParameter' (a slot number 0-25 or a LoadingScene field name such as "
         "AdsPerameter) (did you mean 'AdsPerameter'?)"},
        {"config AdsPerameter\nboot", "s/t.scn:1: config: expected SLOT=TEXT, got 'AdsPerameter'"},
        {"config 1x=a\nboot", "s/t.scn:1: config: slot '1x' is not a slot number"},
        // paths and dotted names
        {"boot\npress @Hand", "s/t.scn:2: press: object paths are written without '@': '@Hand'"},
        {"boot\nclick Canvas//Next", "s/t.scn:2: click: object path 'Canvas//Next' has an empty name"},
        {"boot\nclick Canvas/", "s/t.scn:2: click: object path 'Canvas/' has an empty name"},
        {"boot\nexpect tag \"\" Hand", "s/t.scn:2: expect tag: empty object path"},
        {"boot\ncall Loader Scence_Loader", "s/t.scn:2: call: expected COMPONENT.OP, got 'Scence_Loader'"},
        {"boot\nexpect field Hand GameManager. 1", "s/t.scn:2: expect field: expected COMPONENT.FIELD, got 'GameManager.'"},
        {"boot\nexpect static A.B.C 1", "s/t.scn:2: expect static: expected CLASS.FIELD, got 'A.B.C'"},
        {"boot\nset Hand 1", "s/t.scn:2: set: expected CLASS.FIELD, got 'Hand'"},
        {"boot\nset Hand GameManager 1", "s/t.scn:2: set: expected COMPONENT.FIELD, got 'GameManager'"},
        {"boot\nset @Hand C.F 1", "s/t.scn:2: set: object paths are written without '@': '@Hand'"},
        // values as a scene file writes them
        {"boot\nset C.F [1,2", "s/t.scn:2: set: VALUE is not a list or object as a scene file writes it (in JSON, "
                              "without blanks outside quotes): '[1,2'"},
        {"boot\nset A C.F [@A,@B]", "s/t.scn:2: set: VALUE is not a list or object as a scene file writes it (in JSON, "
                                   "without blanks outside quotes): '[@A,@B]'"},
        {"boot\ncall A C.Op {prefab:spark}", "s/t.scn:2: call: ARG is not a list or object as a scene file writes it "
                                            "(in JSON, without blanks outside quotes): '{prefab:spark}'"},
        // quotes
        {"boot\nexpect log \"unfinished", "s/t.scn:2: unterminated quote (opened at column 12)"},
        // settings given twice
        {"seed 1\nseed 2\nboot", "s/t.scn:2: seed: seed already set at line 1"},
        {"online true\nonline false\nboot", "s/t.scn:2: online: online already set at line 1"},
        {"pref A 1\npref A 2\nboot", "s/t.scn:2: pref: pref A already set at line 1"},
        {"config 19=1\nconfig AdsPerameter=2\nboot", "s/t.scn:2: config: slot 19 (AdsPerameter) already set at line 1"},
        {"config fail\nconfig none\nboot", "s/t.scn:2: config: the config answer (fail/none) already set at line 1"},
        {"serve /a a.json\nserve a b.json\nboot", "s/t.scn:2: serve: serve /a already set at line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto result = parse(c.script, "s/t.scn");
        ASSERT_FALSE(result.ok());
        // One error is enough to withhold the scenario, so a caller cannot run the good half of a
        // bad script.
        EXPECT_FALSE(result.scenario.has_value());
        // Compares the first error and leaves the rest open, because one mistake may lead to
        // further messages.
        EXPECT_EQ(result.errors[0].text(), c.error);
    }
}

TEST(ScenarioScript, CollectsEveryErrorInLineOrder) {
    auto result = parse(
        "fps x\n"
        "boot\n"
        "run 1\n"
        "press \"open\n"
        "jump\n"
        "expect scene one\n",
        "t.scn");
    EXPECT_EQ(result.error_text(),
              "t.scn:1: fps: N must be a whole number, got 'x'\n"
              "t.scn:4: unterminated quote (opened at column 7)\n"
              "t.scn:5: unknown command 'jump'\n"
              "t.scn:6: expect scene: N must be a whole number, got 'one'\n");
}

// ---- Ordering -------------------------------------------------------------------

TEST(ScenarioScript, StageComesBeforeStartAndActsAfter) {
    const ErrorCase cases[] = {
        {"boot\nseed 3", "t.scn:2: seed sets the stage, so it must come before boot/open (line 1)"},
        {"open 2\nrun 1\nads google1.banner none",
         "t.scn:3: ads sets the stage, so it must come before boot/open (line 1)"},
        {"seed 1\nrun 1\nboot", "t.scn:2: run acts on the running app, so it must come after boot/open (line 3)"},
        {"expect scene 0\nopen 0", "t.scn:1: expect scene acts on the running app, so it must come after boot/open (line 2)"},
        {"boot\nrun 1\nboot", "t.scn:3: boot: the app already started at line 1"},
        {"open 1\nopen level.json", "t.scn:2: open: the app already started at line 1"},
        {"seed 1\nrun 1\n# end\n", "t.scn:3: no boot or open: the script never starts the app"},
        {"", "t.scn:1: no boot or open: the script never starts the app"},
        {"# only a comment", "t.scn:1: no boot or open: the script never starts the app"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto result = parse(c.script);
        ASSERT_FALSE(result.ok());
        // A misplaced line is found by its place alone; the commands in this table are otherwise
        // written correctly.
        EXPECT_EQ(result.errors[0].text(), c.error);
    }
}

// `recording` says the script was written by a session: it must end with
// `end`, after which nothing may come. A script written by hand needs neither.
TEST(ScenarioScript, ARecordingMustEndWithItsEndLine) {
    const ErrorCase cases[] = {
        {"recording\nboot\nframes 3\n", "t.scn:3: the recording (line 1) has no `end` line: the file was cut short, "
                                          "so it is not replayed"},
        {"recording\nseed 2\nboot\nframes 3\nen", "t.scn:5: unknown command 'en' (did you mean 'end'?)"},
        {"recording\nboot\nend\nframes 3\n", "t.scn:4: frames after the script's end (line 3)"},
        {"boot\nend\nend\n", "t.scn:3: end after the script's end (line 2)"},
        {"recording\nrecording\nboot\nend\n", "t.scn:2: recording: recording already set at line 1"},
        {"recording\nend\nboot\n", "t.scn:2: end acts on the running app, so it must come after boot/open (line 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto result = parse(c.script);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.errors[0].text(), c.error);
    }
    // Comments and blank lines may follow the end, as they are no commands. The last script shows
    // that end is allowed without recording, and needs no line break after it.
    for (const char* fine : {"recording\nboot\nframes 3\nend\n# a comment after the end\n\n", "boot\nframes 3\n",
                             "boot\nframes 3\nend"}) {
        SCOPED_TRACE(fine);
        auto result = parse(fine);
        ASSERT_TRUE(result.ok()) << result.error_text();
        // Neither recording nor end becomes a step, so the frames line is the only one left.
        EXPECT_EQ(result.scenario->steps.size(), 1u);
    }
}

TEST(ScenarioScript, MissingStartIsReportedOnceNotPerAction) {
    auto result = parse("press Hand\nrun 1\nexpect scene x\n");
    EXPECT_EQ(result.error_text(),
              "t.scn:3: expect scene: N must be a whole number, got 'x'\n"
              "t.scn:3: no boot or open: the script never starts the app\n");
}

TEST(ScenarioScript, StepsKeepOrderAndLinesAcrossCommentsAndBlanks) {
    // The first three bytes are the UTF-8 byte order mark that some editors write. It must be
    // skipped, or the first line would not be seen as a comment. The escape ends at the hash
    // because that is no hexadecimal digit; a letter from a to f there would be taken into the
    // last byte.
    auto result = parse(
        "\xEF\xBB\xBF# level 1: win by touching the target\n"
        "seed 7   # fixed\n"
        "\n"
        "open 3\n"
        "  press Hand\n"
        "\t# drag to the target\n"
        "drag 2 0 5\n"
        "release\n"
        "expect log \"#win\" # the hash in quotes is text\n",
        "levels/one.scn");
    ASSERT_TRUE(result.ok()) << result.error_text();
    const Scenario& s = *result.scenario;
    EXPECT_EQ(s.stage.seed, 7u);
    // The comment, the setting and the blank line before it are counted, so the line numbers match
    // what an editor shows.
    EXPECT_EQ(s.start.where.line, 4);
    // The script's folder without a trailing slash, taken from the file name given to the parser.
    EXPECT_EQ(s.folder, "levels");
    const std::vector<ScenarioStep> steps = {
        {{"levels/one.scn", 5}, PressObject{path_of({"Hand"})}},
        {{"levels/one.scn", 7}, Drag{2, 0, 5}},
        {{"levels/one.scn", 8}, Release{}},
        {{"levels/one.scn", 9}, ExpectLog{"#win"}},
    };
    // Compares places as well as commands, so a step with the right content but a wrong line fails
    // too.
    EXPECT_EQ(s.steps, steps);
}

}  // namespace
}  // namespace wrapline
