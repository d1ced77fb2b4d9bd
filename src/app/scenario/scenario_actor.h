#pragma once
// Carries out the acting and checking steps of a scenario on a runtime: the
// one path both a script's steps and a live session's (a recording, the
// black box) take, so what was recorded replays the same way.

#include <cstdio>
#include <string>

#include "app/scenario/scenario_ads.h"
#include "app/scenario/scenario_checks.h"
#include "app/scenario/scenario_input.h"
#include "app/scenario/scenario_script.h"

namespace wrapline {

class Runtime;

class ScenarioActor {
public:
    ScenarioActor(Runtime& rt, std::FILE* out) : rt_(rt), checks_(rt, out), input_(rt, checks_), ads_(rt, checks_) {}

    // False when the run cannot go on; `bad_input()` then says why.
    bool act(const ScenarioStep& step);

    const ScenarioChecks& checks() const { return checks_; }
    // The step and message that stopped the run; empty while none did.
    const std::string& bad_input() const { return bad_input_; }
    const SourceLocation& bad_input_where() const { return bad_input_where_; }

private:
    Runtime& rt_;
    ScenarioChecks checks_;
    ScenarioInput input_;
    ScenarioAds ads_;
    std::string bad_input_;
    SourceLocation bad_input_where_;
};

}  // namespace wrapline
