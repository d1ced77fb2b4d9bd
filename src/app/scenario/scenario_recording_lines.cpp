// The two lines that frame a recorded session: `recording` among the stage
// lines says the script was written by a session, and `end`, its last line,
// says it was written whole. A recording without its `end` was cut short (a
// full disk, a killed writer) and is refused rather than replayed in part.

#include "app/scenario/scenario_parser.h"

namespace wrapline::scenario_parse {

void stage_recording(Parser& p, const Line& line) {
    p.once(line, "recording", "recording");
    p.mark_recording(line);
}

void act_end(Parser& p, const Line& line) { p.mark_end(line); }

}  // namespace wrapline::scenario_parse
