#pragma once
// Where the Java side keeps the activity the game runs in: a static field of
// the engine's player class (a stand-in activity on the desktop).

namespace wrapline {

inline constexpr const char* kJavaPlayerClass = "com.wrapline.host.GameActivityHolder";
inline constexpr const char* kJavaActivityField = "currentActivity";

}  // namespace wrapline
