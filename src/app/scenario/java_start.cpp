#include "app/scenario/java_start.h"

#include <filesystem>

#include "engine/java/java_player.h"
#include "engine/runtime.h"
#include "platform/java/jni_java_host.h"
#include "game/startup/vpn_plugin_android.h"

namespace wrapline {

namespace {

std::string& plugin_jar() {
    static std::string jar;
    return jar;
}

}  // namespace

void use_plugin_jar(std::string jar) { plugin_jar() = std::move(jar); }

void start_java_host(Runtime& rt, const PluginAnswers& answers) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file = answers.config_file.empty() ? fs::path(rt.options().content_dir) / "remote-config.json"
                                                      : fs::path(answers.config_file);
    const std::string config = fs::absolute(file, ec).string();
    JniHostOptions options;
    if (!plugin_jar().empty()) options.class_path.insert(options.class_path.begin(), plugin_jar());
    options.properties.push_back("wrapline.plugin.config=" + config);
    rt.set_java(make_jni_java_host(std::move(options), rt.main_thread().poster()));
    // The JVM reads its properties once per process; a later runtime of the
    // same process (the next scenario) sets the plugin anew. These calls go
    // ahead of the loading screen's, which come with its first frame.
    Log& log = rt.log();
    auto report = [&log](JavaError error) {
        if (error) log.error("plugin settings: " + *error);
    };
    rt.java().call_static(VpnPluginAndroid::kPluginClass, "setConfigSource", {config}, report);
    rt.java().call_static(VpnPluginAndroid::kPluginClass, "setAnswerMode", {std::string(config_answer_mode(answers.answer))},
                          report);
    if (answers.installed_packages) {
        // The activity lives as long as the JVM: each runtime sets its list anew.
        const JavaHandle activity = rt.java().static_field(kJavaPlayerClass, kJavaActivityField);
        rt.java().call(activity, "setInstalledPackages", {*answers.installed_packages}, report);
        rt.java().release(activity);
    }
    if (answers.answer == ConfigAnswer::None)
        rt.main_thread().fix_answer_delay(VpnPluginAndroid::kConfigAnswer, std::nullopt);
    else if (answers.after)
        rt.main_thread().fix_answer_delay(VpnPluginAndroid::kConfigAnswer, *answers.after);
}

}  // namespace wrapline
