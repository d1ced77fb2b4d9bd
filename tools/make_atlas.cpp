// Renders the SVG sprites of an art folder into the atlas the game reads.
//
//   make_atlas content/art content/sprites
//   make_atlas tests/render/art tests/render/content/sprites --width 256

#include <cstdio>
#include <cstdlib>
#include <string>

#include "atlas_build.h"

int main(int argc, char** argv) {
    int width = 2048;
    if (argc == 5 && std::string(argv[3]) == "--width") width = std::atoi(argv[4]);
    if ((argc != 3 && argc != 5) || width <= 0) {
        std::fprintf(stderr, "usage: make_atlas ART_DIR OUT_DIR [--width PIXELS]\n");
        return 2;
    }
    wrapline::art::AtlasReport report = wrapline::art::build_atlas(argv[1], argv[2], width);
    std::fprintf(report.ok ? stdout : stderr, "%s%s\n", report.ok ? "" : "make_atlas: ", report.message.c_str());
    return report.ok ? 0 : 1;
}
