#pragma once
// The player's "reduced motion" setting as the store keeps it, beside the
// sound and music switches: "ReducedMotion", 1 for reduced, 0 (or missing)
// for the full motion of bursts, shakes and squashes. Only the drawing
// reads it; nothing the game decides depends on it.

namespace wrapline {

class Runtime;

namespace motion_setting {

inline constexpr const char* kReducedMotionKey = "ReducedMotion";

bool stored_reduced(Runtime& rt);
// Tells the drawing (if the runtime draws) what is stored.
void apply_stored(Runtime& rt);

}  // namespace motion_setting
}  // namespace wrapline
