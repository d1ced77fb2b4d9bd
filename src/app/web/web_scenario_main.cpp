// The headless scenario runner of the web build, run under Node:
//   node wrapline-scenarios.js run FILE.scn... [--content DIR] [--data-dir DIR] [--config FILE]
#include <cstdio>
#include <string>
#include <vector>

#include "app/scenario/scenario_files.h"

// Turns the command line into runner options and a list of scenario files, then returns what
// run_scenario_files returns. Options and files may come in any order, and a repeated option keeps
// its last value. Bad usage ends with 2 before any scenario runs.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    wrapline::RunnerOptions options;
    options.content_dir = "content";
    std::vector<std::string> files;
    size_t i = 0;
    // Skipped only as the first argument; a later "run" is taken as a file name.
    if (i < args.size() && args[i] == "run") ++i;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string* value = a == "--content" ? &options.content_dir
                             : a == "--data-dir" ? &options.data_dir
                             : a == "--config"   ? &options.config_file
                                                 : nullptr;
        // The next argument is taken as it stands, even one that begins with a dash.
        if (value) {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                return 2;
            }
            *value = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: wrapline-scenarios run FILE.scn... [--content DIR] [--data-dir DIR]\n");
        return 2;
    }
    return wrapline::run_scenario_files(files, options);
}
