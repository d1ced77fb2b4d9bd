#include "app/cli.h"

namespace wrapline {

int run_command_line(int, char**) { return 0; }

}  // namespace wrapline
