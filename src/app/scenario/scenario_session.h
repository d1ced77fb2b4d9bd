#pragma once
// One scenario's app, set up as its stage says: the runtime with its own
// data folder, SDKs, stored values, promotion server (or a port that refuses
// every connection) and, for a booted app, the plugin; then its start scene
// opened and an actor to carry out steps. The runner plays a script's steps
// on it; the solver plays the moves it tries, so both act the same way.

#include <memory>
#include <optional>
#include <string>

#include "app/scenario/closed_port.h"
#include "app/scenario/scenario_actor.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/scenario_script.h"
#include "app/scenario/scenario_server.h"
#include "engine/runtime.h"

namespace wrapline {

class ScenarioSession {
public:
    ScenarioSession(const Scenario& scenario, const RunnerOptions& options);
    ~ScenarioSession();
    ScenarioSession(const ScenarioSession&) = delete;
    ScenarioSession& operator=(const ScenarioSession&) = delete;

    // False when the stage could not be set or the start scene did not open;
    // the reason was printed on stderr as "WHERE: MESSAGE".
    bool started() const { return started_; }
    Runtime& runtime() { return *runtime_; }
    ScenarioActor& actor() { return *actor_; }

private:
    bool bad_input(const SourceLocation& where, const std::string& message);
    bool equip_with_plugin();
    bool open_start_scene();

    const Scenario& scenario_;
    const RunnerOptions& options_;
    std::unique_ptr<ScenarioServer> server_;
    ClosedPort closed_;
    std::string data_dir_;
    std::optional<Runtime> runtime_;
    std::optional<ScenarioActor> actor_;
    bool started_ = false;
};

}  // namespace wrapline
