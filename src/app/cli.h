#pragma once

namespace wrapline {

// The wrapline command line: play, run, check, shot. Returns the exit status.
int run_command_line(int argc, char** argv);

}  // namespace wrapline
