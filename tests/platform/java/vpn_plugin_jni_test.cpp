// The plugin bridge over the JVM's host, through the suite every Java host passes.
#include "platform/java/jni_world.h"
#include "support/vpn_plugin_suite.h"

namespace wrapline::testing {

INSTANTIATE_TYPED_TEST_SUITE_P(Jni, VpnPluginSuite, JniWorld);

}  // namespace wrapline::testing
