#pragma once
// A script's value for a reflected field or operation argument, read by the
// scene loader's rules in the running world: `7`, `true`, `"text"`, `null`,
// `@path`, `[1,2]`. A bare word is a text; for a text or asset-name field a
// bare number is too (`set Canvas/Score Text.text 3`), as `expect` reads it.

#include <string>

#include "app/scenario/scenario_script.h"
#include "engine/scene/scene_loader.h"

namespace wrapline {

class Runtime;

// Warnings (a missing asset) go to the log; `context` starts the messages.
LiveValue scene_value_of(Runtime& rt, const RawValue& raw, FieldKind kind, const std::string& ref_type,
                         const std::string& context);

}  // namespace wrapline
