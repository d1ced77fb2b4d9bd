#pragma once
// `wrapline shot FILE.png --scene N [--at SECONDS] [--script FILE.scn]`:
// opens a scene on the virtual clock (after a script's steps, when given),
// runs to the given game time and draws one frame with SDL's software
// renderer into a 720 x 1280 PNG. Needs no window system and no display;
// the picture is made by the window module.

#include <cstdint>
#include <string>

#include "platform/module_api/window_api.h"

namespace wrapline {

struct ShotOptions {
    std::string png_file;
    int scene = -1;       // build index; -1: the script's own `open`/`boot`
    double at = 0;        // game seconds since the scene opened
    std::string script;   // optional scenario whose stage and steps run first
    std::string content_dir;
    std::string data_dir;
    std::string config_file;
    uint64_t seed = 1;    // without a script
};

// Exit status: 0 written, 1 a check of the script failed (the PNG is still
// written), 2 bad input or the PNG could not be made (a message on stderr).
int take_shot(const WindowModuleApi& module, const ShotOptions& options);

}  // namespace wrapline
