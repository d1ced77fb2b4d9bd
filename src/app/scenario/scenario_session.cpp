/*
 * Builds one scenario's running app in the constructor and takes it down in the destructor. The
 * promotion address and the data folder come first because the runtime's options need them; then
 * the runtime is filled with SDKs and stored values, and last come the plugin, the start scene and
 * the actor. Each failing step prints its reason and returns early, leaving started_ false. A
 * caller must check started() before using runtime() or actor(), since both dereference optionals
 * that may be empty. The scenario and the options are held by reference and must outlive the
 * session.
 */
#include "app/scenario/scenario_session.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/services/app_services.h"
#include "app/scenario/java_start.h"
#include "app/scenario/scenario_plugin.h"
#include "app/scenario/sdk_setup.h"

namespace wrapline {

namespace fs = std::filesystem;

namespace {

class EchoSink : public LogSink {
public:
    explicit EchoSink(std::FILE* out) : out_(out) {}
    void write(const LogLine& line) override { std::fprintf(out_, "  %s\n", trim_left(format_log_line(line)).c_str()); }

private:
    static std::string trim_left(const std::string& s) { return s.substr(s.find_first_not_of(' ')); }
    std::FILE* out_;
};

// A new, empty folder for one scenario's data.
std::string make_data_dir(const std::string& parent, const std::string& stem) {
    fs::path base = parent.empty() ? fs::temp_directory_path() : fs::path(parent);
    std::error_code ec;
    // An error here is not reported on its own: mkdtemp then fails too, and the empty result tells
    // the caller.
    fs::create_directories(base, ec);
    std::string pattern = (base / (stem + "-XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated copy of the
    // pattern.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    return buf.data();
}

}  // namespace

ScenarioSession::ScenarioSession(const Scenario& scenario, const RunnerOptions& options)
    : scenario_(scenario), options_(options) {
    RuntimeOptions ro = app_runtime_options();
    // The scenario's own promotion server, or a port that refuses every
    // connection: no scenario reaches the network. Both outlive the runtime.
    if (!scenario_.stage.served.empty()) {
        auto started = ScenarioServer::start(scenario_.stage.served, ro.package_id);
        if (auto* failure = std::get_if<ScenarioServer::Failure>(&started)) {
            bad_input(failure->where, failure->message);
            return;
        }
        server_ = std::move(std::get<std::unique_ptr<ScenarioServer>>(started));
        ro.promo_base_url = server_->base_url();
    } else {
        ro.promo_base_url = closed_.base_url();
    }

    // A booted app gets a folder even when memory was asked for, because preparing its plugin
    // takes the folder's path. With `open` and in_memory set, data_dir_ stays empty.
    const bool in_memory = options_.in_memory && scenario_.start.kind != Start::Kind::Boot;
    if (!in_memory) {
        const std::string stem = fs::path(scenario_.file).stem().string();
        data_dir_ = make_data_dir(options_.data_dir, stem);
        if (data_dir_.empty()) {
            bad_input(scenario_.start.where, "cannot make a data folder for the scenario");
            return;
        }
    }

    ro.content_dir = options_.content_dir;
    ro.data_dir = data_dir_;
    ro.seed = scenario_.stage.seed;
    ro.fps = scenario_.stage.fps;
    ro.log_lines_kept = 0;  // the checks' cursor says what goes (the runner)
    if (options_.register_types) ro.register_types = options_.register_types;
    ro.prepared = options_.prepared;
    Runtime& rt = runtime_.emplace(ro);
    // Attached before the SDKs, the plugin and the scene are set up, so the lines they log are
    // echoed too.
    if (options_.echo_log) rt.log().add_sink(std::make_unique<EchoSink>(options_.out));
    rt.set_online(scenario_.stage.online);
    SdkSetup sdks;
    sdks.mode = SdkMode::Scenario;
    sdks.config_file = options_.config_file;
    sdks.config = scenario_.stage.config;
    sdks.ads = scenario_.stage.ads;
    equip_with_sdks(rt, sdks);
    // Stored values go in before the start scene loads, so its scripts find them on their first
    // read. The variant's type picks the setter: `7` is stored as an integer, `"7"` as a text.
    for (auto& p : scenario_.stage.prefs) {
        if (auto* i = std::get_if<int>(&p.value)) rt.store().set_int(p.key, *i);
        else rt.store().set_text(p.key, std::get<std::string>(p.value));
    }
    if (options_.on_start) options_.on_start(rt);
    // The plugin must be ready before the scene opens, and a failure of either skips the actor.
    if (!equip_with_plugin() || !open_start_scene()) return;
    actor_.emplace(rt, options_.out);
    started_ = true;
}

ScenarioSession::~ScenarioSession() {
    // The runtime ends before its data folder goes; the servers outlive it.
    actor_.reset();
    runtime_.reset();
    // Only a folder made under the system's temporary path is removed; one made under a parent the
    // caller chose is kept. The error_code overload keeps a failed removal from throwing out of
    // the destructor.
    if (options_.data_dir.empty() && !data_dir_.empty()) {
        std::error_code ec;
        fs::remove_all(data_dir_, ec);
    }
}

// The result is false in every case, so a step can report and fail in one return statement.
bool ScenarioSession::bad_input(const SourceLocation& where, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", where.text().c_str(), message.c_str());
    return false;
}

// A booted app asks the plugin for its configuration: the JVM's, set as
// the script says. A scene opened on its own has no plugin.
bool ScenarioSession::equip_with_plugin() {
    if (scenario_.start.kind != Start::Kind::Boot) return true;
    ScenarioPlugin plugin = prepare_scenario_plugin(scenario_.stage, options_.content_dir, options_.config_file, data_dir_);
    if (!plugin.error.empty()) return bad_input(scenario_.start.where, plugin.error);
    start_java_host(*runtime_, plugin.answers);
    return true;
}

bool ScenarioSession::open_start_scene() {
    Runtime& rt = *runtime_;
    const Start& st = scenario_.start;
    // The build list is tried for every kind of start, but its failure ends the session only for
    // `boot` and `open N`, which look their scene up by index. `open FILE.json` names its file and
    // can go on without the list.
    if (!rt.scenes().load_build_list(options_.content_dir) && st.kind != Start::Kind::SceneFile)
        return bad_input(st.where, rt.scenes().build_list_error());
    if (st.kind == Start::Kind::SceneFile)
        rt.scenes().load_file(st.scene_file);
    else
        rt.scenes().load(st.build_index);
    // The calls above only request a scene; this one carries the load out. On failure the last log
    // line, if there is one, serves as the reason.
    if (!rt.scenes().perform_pending_load()) {
        std::string why = rt.log().lines().empty() ? "the scene did not load" : rt.log().lines().back().text;
        return bad_input(st.where, why);
    }
    return true;
}

}  // namespace wrapline
