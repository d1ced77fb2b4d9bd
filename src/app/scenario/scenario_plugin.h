#pragma once
// A scenario's plugin: the configuration in use (the file of --config, or the
// content's remote-config.json) with the script's `config SLOT=TEXT` lines
// written over it, saved in the scenario's data folder for the plugin to
// read, and the script's `config fail|none` and `config after` for how and
// when it answers.

#include <string>

#include "app/scenario/java_start.h"
#include "app/scenario/scenario_script.h"

namespace wrapline {

struct ScenarioPlugin {
    PluginAnswers answers;
    std::string error;  // set when the file could not be written
};

ScenarioPlugin prepare_scenario_plugin(const Stage& stage, const std::string& content_dir,
                                       const std::string& config_file, const std::string& data_dir);

}  // namespace wrapline
