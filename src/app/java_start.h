#pragma once
// Hands a played runtime the JVM's Java host. Its JVM starts on a thread of
// its own, beside the first frames.

namespace wrapline {

class Runtime;

// The plugin reads its remote configuration from the content's
// remote-config.json.
void start_java_host(Runtime& rt);

}  // namespace wrapline
