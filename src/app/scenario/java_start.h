#pragma once
// Hands a runtime the JVM's Java host, with the stand-in plugin set to answer
// the remote configuration as asked. The JVM starts on a thread of its own,
// beside the first frames.

#include <optional>
#include <string>
#include <vector>

#include "app/scenario/scenario_script.h"

namespace wrapline {

class Runtime;

// How the plugin answers the loading screen's request.
struct PluginAnswers {
    // The file it reads; empty: the content's remote-config.json.
    std::string config_file;
    ConfigAnswer answer = ConfigAnswer::Slots;
    // Seconds from the request to the answer reaching the game (virtual
    // time); unset: the frame after the request.
    std::optional<double> after;
    // The packages the stand-in activity counts as installed; unset: as the
    // JVM's wrapline.installedPackages property says (none unless given).
    std::optional<std::vector<std::string>> installed_packages;
};

void start_java_host(Runtime& rt, const PluginAnswers& answers = {});

// A jar of the tester's put before the shipped one on the JVM's class path,
// so its classes (a plugin of their own) are the ones found. The JVM starts
// once per process: this holds for the process, set before the first host.
void use_plugin_jar(std::string jar);

}  // namespace wrapline
