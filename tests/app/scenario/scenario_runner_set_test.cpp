// The runner's `set` and `call` on test components: values read as a scene
// file's, overloads picked by argument count, and every bad step a
// "FILE:LINE: ..." failure that changes nothing.
#include "app/scenario/scenario_runner.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;
using testing::Hub;
using testing::Probe;

// Gives each test a scratch folder with a small scene, Manager with a Hub and Kid with a Probe.
// What a run leaves behind is copied into the members below, because the runtime cannot be reached
// once run_scenario has returned.
class ScenarioRunnerSetTest : public ::testing::Test {
protected:
    ScenarioRunnerSetTest() {
        // The process id keeps test programs running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("wrapline-runner-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "hub.json") << R"({"objects": [
            {"name": "Manager", "components": [{"type": "Hub"}]},
            {"name": "Kid", "components": [{"type": "Probe"}]}]})";
    }
    ~ScenarioRunnerSetTest() override { fs::remove_all(dir); }

    // Runs the steps after `open hub.json`; `out` gets what the runner printed.
    ScenarioOutcome run(const std::string& steps) {
        const std::string file = (dir / "t.scn").string();
        ScenarioParseResult parsed = parse_scenario_text("open hub.json\n" + steps, file);
        EXPECT_TRUE(parsed.ok()) << parsed.error_text();
        if (!parsed.ok()) return {};
        std::FILE* printed = std::tmpfile();
        RunnerOptions options;
        options.content_dir = WRAPLINE_SOURCE_DIR "/tests/support/content";
        options.echo_log = false;
        options.out = printed;
        // Registers the test components, so that the scene's Hub and Probe types are known to the
        // runner.
        options.register_types = testing::test_options().register_types;
        // Called while the world still exists. Calls and label are copied by value, as the
        // components do not outlive the run.
        options.on_finish = [this](Runtime& rt) {
            hub_calls = rt.world().find("Manager")->get_component<Hub>()->calls;
            label = rt.world().find("Manager")->get_component<Hub>()->label;
        };
        ScenarioOutcome outcome = run_scenario(*parsed.scenario, options);
        std::rewind(printed);
        out.clear();
        // The character is held in an int, because a char could not tell EOF from a real byte.
        for (int ch; (ch = std::fgetc(printed)) != EOF;) out += char(ch);
        std::fclose(printed);
        return outcome;
    }

    fs::path dir;
    std::string out;
    std::vector<std::string> hub_calls;
    std::string label;
};

TEST_F(ScenarioRunnerSetTest, SetWritesFieldsAsASceneFileWould) {
    // The checks read the values back in another form than they were set: an object reference
    // shows as the object's name, so "@Kid" is found as Kid, and a list as "[Manager, null]".
    ScenarioOutcome outcome = run(
        "set Manager Hub.label six\n"
        "set Manager Hub.rate 2\n"
        "set Manager Hub.probe @Kid\n"
        "set Kid Probe.others [\"@Manager\",null]\n"
        "set Kid Probe.label 3\n"  // a bare number is a text for a text field
        "set Hub.motto \"bye now\"\n"
        "set Hub.instance @Manager\n"
        "expect field Manager Hub.label six\n"
        "expect field Manager Hub.rate 2\n"
        "expect field Manager Hub.probe Kid\n"
        "expect field Kid Probe.others \"[Manager, null]\"\n"
        "expect field Kid Probe.label \"3\"\n"
        "expect static Hub.motto \"bye now\"\n"
        "expect static Hub.instance Manager\n"
        "set Manager Hub.probe null\n"
        "expect field Manager Hub.probe null\n");
    EXPECT_EQ(out, "");
    // Eight expect lines pass. The set lines that worked are not counted, so a change in the
    // script's checks must change this number.
    EXPECT_EQ(outcome.passed_checks, 8);
    EXPECT_TRUE(outcome.passed());
}

TEST_F(ScenarioRunnerSetTest, CallPicksTheOverloadByArgumentCount) {
    // Op is called with no argument and with one, and the recorded calls show which version ran. A
    // null for Pick is an argument, so it gives Pick(null) and not a call without one.
    ScenarioOutcome outcome = run(
        "call Manager Hub.Op\n"
        "call Manager Hub.Op true\n"
        "call Manager Hub.Names [\"a\",\"b c\"]\n"
        "call Manager Hub.Pick @Kid\n"
        "call Manager Hub.Pick null\n");
    EXPECT_EQ(out, "");
    EXPECT_TRUE(outcome.passed());
    EXPECT_EQ(hub_calls, (std::vector<std::string>{"Op()", "Op(true)", "Names(a,b c)", "Pick(Kid)", "Pick(null)"}));
}

TEST_F(ScenarioRunnerSetTest, ABadSetOrCallIsAFailingStepThatChangesNothing) {
    // Pairs of a step and the message it must print after the file and line. They cover missing
    // objects, components, fields and operations, fields a scene may not set, and values of the
    // wrong kind.
    const std::pair<const char*, const char*> cases[] = {
        {"set Nowhere Hub.label x", "expected an object at Nowhere, found none"},
        {"set Kid Hub.label x", "expected a Hub on Kid, found none"},
        {"set Manager Hub.nothing x", "expected a field Hub.nothing, found none"},
        {"set Manager Hub.count 3", "expected a field a scene sets, found Hub.count, which scenes do not set"},
        {"set Manager Hub.shown 3", "Hub.shown: expected a flag (true/false), found 3"},
        {"set Manager Hub.rate \"fast\"", "Hub.rate: expected a number, found \"fast\""},
        {"set Manager Hub.probe @Manager", "Hub.probe: object 'Manager' has no Probe"},
        {"set Manager Hub.probe @Nowhere", "Hub.probe: no object at '@Nowhere'"},
        {"set Hub.nothing 1", "expected a class-wide field Hub.nothing, found none"},
        {"set Nope.motto 1", "expected a class-wide field Nope.motto, found none"},
        {"set Hub.level \"x\"", "Hub.level: expected an integer, found \"x\""},
        {"call Manager Hub.Nope", "expected an operation Hub.Nope, found none"},
        {"call Manager Hub.Names", "expected an argument Hub.Names takes, found none"},
        {"call Manager Hub.Op 3", "Hub.Op: expected a flag (true/false), found 3"},
    };
    std::string steps, expected;
    // Starts at 2 because run() puts the open line first; each case takes one line.
    int line = 2;
    for (auto& [step, message] : cases) {
        steps += std::string(step) + "\n";
        expected += (dir / "t.scn").string() + ":" + std::to_string(line++) + ": " + message + "\n";
    }
    // Two checks that must pass after the failures: the refused sets left Hub.level at 1 and
    // Hub.probe at null.
    steps += "expect static Hub.level 1\nexpect field Manager Hub.probe null\n";
    ScenarioOutcome outcome = run(steps);
    // Compares the whole output, so an extra message fails the test as much as a missing one.
    EXPECT_EQ(out, expected);
    // Each bad step counts as one failed check, although set and call are not expect lines, and
    // the run continues to the last line.
    EXPECT_EQ(outcome.failed_checks, int(std::size(cases)));
    EXPECT_EQ(outcome.passed_checks, 2);
    // The refused calls never reached the component, not even "Hub.Op 3", where the operation
    // exists and only the argument is wrong.
    EXPECT_TRUE(hub_calls.empty());
    EXPECT_EQ(label, "");
}

}  // namespace
}  // namespace wrapline
