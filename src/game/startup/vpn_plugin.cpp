/*
 * Creates the Android bridge and hands it the failure callback.
 */
#include "game/startup/vpn_plugin.h"

namespace wrapline {

VpnPlugin::VpnPlugin(BridgeFailed failed) : iVpnPlugin(std::make_unique<VpnPluginAndroid>(std::move(failed))) {}

}  // namespace wrapline
