#include "app/solve/move_trial.h"

#include "app/scenario/scenario_session.h"
#include "app/services/app_services.h"
#include "engine/prepared_content.h"

namespace wrapline {

namespace {

// Frames after the release in which a rope level's reel-in must start: the
// next physics step that finds the hand on the target latches it.
constexpr int kFramesToLatch = 18;

ScenarioStep step_of(Command command) { return ScenarioStep{SourceLocation{"solve", 0}, std::move(command)}; }

}  // namespace

MoveTrial::MoveTrial(const LevelRef& level, const SolveSettings& settings, const RunnerOptions& options)
    : level_(level), settings_(settings), options_(options), quiet_(std::fopen("/dev/null", "w")) {
    options_.echo_log = false;
    options_.out = quiet_ ? quiet_ : stderr;
    options_.on_start = nullptr;
    options_.on_finish = nullptr;
    // A data folder asked for is written as before; otherwise nothing is.
    options_.in_memory = options_.data_dir.empty();
    if (!options_.register_types) options_.register_types = app_runtime_options().register_types;
}

const RunnerOptions& MoveTrial::session_options() {
    // The search's workers change between its phases: each thread prepares its own.
    if (!options_.prepared || !options_.prepared->on_this_thread())
        options_.prepared = PreparedContent::prepare(options_.content_dir, options_.register_types);
    return options_;
}

MoveTrial::~MoveTrial() {
    if (quiet_) std::fclose(quiet_);
}

std::optional<LevelProbe> MoveTrial::probe(std::string& why) {
    const std::string text = "open " + open_text_for(level_, "") + "\n";
    ScenarioParseResult parsed = parse_scenario_text(text, "solve.scn");
    if (!parsed.ok()) {
        why = parsed.error_text();
        return std::nullopt;
    }
    ScenarioSession session(*parsed.scenario, session_options());
    if (!session.started()) {
        why = "the level did not open";
        return std::nullopt;
    }
    return probe_level(session.runtime(), why);
}

TrialOutcome MoveTrial::play(const LevelProbe& probe, const CandidateMove& move) {
    TrialOutcome out;
    const std::string script = move_script(open_text_for(level_, ""), probe, move);
    ScenarioParseResult parsed = parse_scenario_text(script, "solve.scn");
    if (!parsed.ok()) {
        out.error = parsed.error_text();
        return out;
    }
    ScenarioSession session(*parsed.scenario, session_options());
    if (!session.started()) {
        out.error = "the level did not open";
        return out;
    }
    Runtime& rt = session.runtime();
    auto ended = [&] {
        out.frames_played = int(rt.time().frame);
        return out;
    };
    ScenarioActor& actor = session.actor();
    const LevelWatch watch(rt, probe);
    // A loss is a loss from its first frame: the rest of a drag is not played.
    actor.end_frames_when([&watch] { return watch.lost(); });
    for (const ScenarioStep& step : parsed.scenario->steps) {
        if (!actor.act(step)) {
            out.error = actor.bad_input();
            return ended();
        }
        if (actor.checks().failed() > 0 || watch.lost()) return ended();
    }
    // Watched a frame at a time; the written scenario runs the same frames
    // in one `frames` line, which is the same frames one by one.
    const int most = int(settings_.settle_seconds * parsed.scenario->stage.fps);
    int frames = 0;
    while (frames < most && !watch.win_panel_open()) {
        actor.act(step_of(RunFrames{1}));
        ++frames;
        if (watch.lost()) return ended();
        if (frames >= kFramesToLatch && !watch.reel_started()) return ended();
    }
    const int failed_before = actor.checks().failed();
    std::vector<Command> check = win_check_commands(probe, frames);
    for (size_t i = 1; i < check.size(); ++i) actor.act(step_of(check[i]));
    out.won = actor.checks().failed() == failed_before;
    out.frames_after_release = frames;
    out.script = script;
    for (const Command& c : check) out.script += format_command(c) + "\n";
    return ended();
}

}  // namespace wrapline
