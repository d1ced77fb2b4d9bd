#pragma once
// Carries out the acting and checking steps of a scenario on a runtime: the
// one path both a script's steps and a live session's (a recording, the
// black box) take, so what was recorded replays the same way.

#include <cstdio>
#include <functional>
#include <string>

#include "app/scenario/scenario_ads.h"
#include "app/scenario/scenario_checks.h"
#include "app/scenario/scenario_input.h"
#include "app/scenario/scenario_script.h"

namespace wrapline {

class Runtime;

class ScenarioActor {
public:
    ScenarioActor(Runtime& rt, std::FILE* out) : rt_(rt), checks_(rt, out), input_(rt, checks_, decided_), ads_(rt, checks_) {}
    // Its parts keep references into it.
    ScenarioActor(const ScenarioActor&) = delete;
    ScenarioActor& operator=(const ScenarioActor&) = delete;

    // A step of many frames (frames, a drag) ends after the frame in which
    // `decided` first says so: the solver stops a move whose outcome is
    // known. Unset, every step plays all its frames.
    void end_frames_when(std::function<bool()> decided) { decided_ = std::move(decided); }

    // False when the run cannot go on; `bad_input()` then says why.
    bool act(const ScenarioStep& step);

    const ScenarioChecks& checks() const { return checks_; }
    // The step and message that stopped the run; empty while none did.
    const std::string& bad_input() const { return bad_input_; }
    const SourceLocation& bad_input_where() const { return bad_input_where_; }

private:
    Runtime& rt_;
    std::function<bool()> decided_;  // before input_, which reads it
    ScenarioChecks checks_;
    ScenarioInput input_;
    ScenarioAds ads_;
    std::string bad_input_;
    SourceLocation bad_input_where_;
};

}  // namespace wrapline
