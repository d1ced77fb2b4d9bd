#pragma once
// The class-wide flags the level props and controllers share outlive their
// level: a loss, a pick-up or a win-swap left pending by one level would fire
// in the next. A level controller lowers them all as its level starts.

namespace wrapline {

void lower_level_flags();

}  // namespace wrapline
