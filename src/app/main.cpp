/*
 * Passes the process arguments to run_command_line and returns its result as the exit status.
 */
#include "app/cli.h"

int main(int argc, char** argv) { return wrapline::run_command_line(argc, argv); }
