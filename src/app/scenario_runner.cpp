/*
 * Takes one parsed scenario from its stage to a verdict. It picks a promotion address, makes a
 * data folder, builds a Runtime on both, applies the stage, opens the start scene and hands the
 * steps in order to a ScenarioActor. A setup problem or a step that cannot be carried out goes
 * through bad_input and ends the run early, while check results are only added up. The log is
 * trimmed after each step, as far as the remaining checks allow.
 */
#include "app/scenario_runner.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "app/app_services.h"
#include "app/closed_port.h"
#include "app/scenario_actor.h"
#include "app/scenario_plugin.h"
#include "app/scenario_server.h"
#include "app/sdk_setup.h"
#include "engine/runtime.h"

namespace wrapline {

namespace fs = std::filesystem;

namespace {

// Drops the padding at the left of a formatted line and indents it by two spaces instead.
class EchoSink : public LogSink {
public:
    explicit EchoSink(std::FILE* out) : out_(out) {}
    void write(const LogLine& line) override { std::fprintf(out_, "  %s\n", trim_left(format_log_line(line)).c_str()); }

private:
    static std::string trim_left(const std::string& s) { return s.substr(s.find_first_not_of(' ')); }
    std::FILE* out_;
};

// One past the last step that reads the log's lines; 0 when none does.
size_t end_of_log_reading(const std::vector<ScenarioStep>& steps) {
    // With log checks at indexes 0 and 3 of six steps this gives 4, so the whole log may go once
    // step 3 is done.
    size_t end = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Command& c = steps[i].command;
        if (std::holds_alternative<ExpectLog>(c) || std::holds_alternative<ExpectNoLog>(c) ||
            std::holds_alternative<ExpectCount>(c))
            end = i + 1;
    }
    return end;
}

// A new, empty folder for one scenario's data.
std::string make_data_dir(const std::string& parent, const std::string& stem) {
    fs::path base = parent.empty() ? fs::temp_directory_path() : fs::path(parent);
    // The error is not looked at here: without the base folder mkdtemp fails too, and the caller
    // sees the empty string.
    std::error_code ec;
    fs::create_directories(base, ec);
    std::string pattern = (base / (stem + "-XXXXXX")).string();
    // mkdtemp overwrites the six X in place, so it needs a writable buffer that ends in a null
    // character.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    return buf.data();
}

// Good for one run: the outcome adds up in a member, and the scenario and options are held by
// reference, so both must outlive it.
class Runner {
public:
    Runner(const Scenario& scenario, const RunnerOptions& options) : scenario_(scenario), options_(options) {}

    ScenarioOutcome run() {
        RuntimeOptions ro = app_runtime_options();
        // The scenario's own promotion server, or a port that refuses every
        // connection: no scenario reaches the network. Both outlive the runtime.
        std::unique_ptr<ScenarioServer> server;
        ClosedPort closed;
        if (!scenario_.stage.served.empty()) {
            auto started = ScenarioServer::start(scenario_.stage.served, ro.package_id);
            if (auto* failure = std::get_if<ScenarioServer::Failure>(&started))
                return bad_input(failure->where, failure->message);
            server = std::move(std::get<std::unique_ptr<ScenarioServer>>(started));
            ro.promo_base_url = server->base_url();
        } else {
            ro.promo_base_url = closed.base_url();
        }

        const std::string stem = fs::path(scenario_.file).stem().string();
        data_dir_ = make_data_dir(options_.data_dir, stem);
        if (data_dir_.empty()) return bad_input(scenario_.start.where, "cannot make a data folder for the scenario");

        ro.content_dir = options_.content_dir;
        ro.data_dir = data_dir_;
        ro.seed = scenario_.stage.seed;
        ro.fps = scenario_.stage.fps;
        ro.log_lines_kept = 0;  // the checks' cursor says what goes (below)
        if (options_.register_types) ro.register_types = options_.register_types;
        {
            // This inner scope destroys the runtime before its data folder is removed below, and
            // before the server or closed port it was pointed at.
            Runtime rt(ro);
            if (options_.echo_log) rt.log().add_sink(std::make_unique<EchoSink>(options_.out));
            rt.set_online(scenario_.stage.online);
            SdkSetup sdks;
            sdks.mode = SdkMode::Scenario;
            sdks.config_file = options_.config_file;
            sdks.config = scenario_.stage.config;
            sdks.ads = scenario_.stage.ads;
            equip_with_sdks(rt, sdks);
            // Presets are stored before the start scene loads, so code that runs during the load
            // already finds them.
            for (auto& p : scenario_.stage.prefs) {
                if (auto* i = std::get_if<int>(&p.value)) rt.store().set_int(p.key, *i);
                else rt.store().set_text(p.key, std::get<std::string>(p.value));
            }
            if (options_.on_start) options_.on_start(rt);
            // The plugin comes first, so its configuration file is written and its host started
            // before the scene loads. If that fails, the load is not tried.
            if (equip_with_plugin(rt) && start(rt)) {
                ScenarioActor actor(rt, options_.out);
                bool completed = true;
                const size_t reading_ends = end_of_log_reading(scenario_.steps);
                for (size_t i = 0; i < scenario_.steps.size(); ++i) {
                    // Stopping here still adds the checks counted so far to the outcome, but
                    // bad_input keeps the run from passing.
                    if (!actor.act(scenario_.steps[i])) {
                        bad_input(actor.bad_input_where(), actor.bad_input());
                        completed = false;
                        break;
                    }
                    // Lines before the cursor are never read again, nor any
                    // once no later step reads the log: a long script of
                    // restarts holds no log of them.
                    Log& log = rt.log();
                    // Up to the last step that reads the log, only lines before the cursor go;
                    // from that step on, all go. With no reading step reading_ends is 0, so the
                    // log is emptied after each step.
                    if (!options_.keep_log)
                        log.forget_lines_before(i + 1 >= reading_ends ? log.line_count() : actor.checks().log_cursor());
                }
                if (completed && options_.on_finish) options_.on_finish(rt);
                outcome_.passed_checks += actor.checks().passed();
                outcome_.failed_checks += actor.checks().failed();
            }
        }
        // A failed start or step also gets here, since bad_input does not leave run() from inside
        // the block above. A folder made under the caller's data_dir is kept.
        if (options_.data_dir.empty()) {
            std::error_code ec;
            fs::remove_all(data_dir_, ec);
        }
        return outcome_;
    }

private:
    // Returns the outcome so that run() can return it directly; the other callers ignore it and
    // signal the stop in their own way.
    ScenarioOutcome bad_input(const SourceLocation& where, const std::string& message) {
        std::fprintf(stderr, "%s: %s\n", where.text().c_str(), message.c_str());
        outcome_.bad_input = true;
        return outcome_;
    }

    // A booted app asks the plugin for its configuration: the JVM's, set as
    // the script says. A scene opened on its own has no plugin.
    bool equip_with_plugin(Runtime& rt) {
        if (scenario_.start.kind != Start::Kind::Boot) return true;
        ScenarioPlugin plugin =
            prepare_scenario_plugin(scenario_.stage, options_.content_dir, options_.config_file, data_dir_);
        if (!plugin.error.empty()) {
            bad_input(scenario_.start.where, plugin.error);
            return false;
        }
        start_java_host(rt, plugin.answers);
        return true;
    }

    bool start(Runtime& rt) {
        const Start& st = scenario_.start;
        // The list is loaded for each kind of start, but a failure matters only when the scene is
        // chosen by build index. A scene file opens without it.
        if (!rt.scenes().load_build_list(options_.content_dir) && st.kind != Start::Kind::SceneFile) {
            bad_input(st.where, rt.scenes().build_list_error());
            return false;
        }
        if (st.kind == Start::Kind::SceneFile)
            rt.scenes().load_file(st.scene_file);
        else
            rt.scenes().load(st.build_index);
        // The calls above only request the scene; this carries the request out, so that the first
        // step finds it open. On failure the last log line serves as the reason.
        if (!rt.scenes().perform_pending_load()) {
            std::string why = rt.log().lines().empty() ? "the scene did not load" : rt.log().lines().back().text;
            bad_input(st.where, why);
            return false;
        }
        return true;
    }

    const Scenario& scenario_;
    const RunnerOptions& options_;
    ScenarioOutcome outcome_;
    std::string data_dir_;
};

}  // namespace

ScenarioOutcome run_scenario(const Scenario& scenario, const RunnerOptions& options) {
    return Runner(scenario, options).run();
}

}  // namespace wrapline
