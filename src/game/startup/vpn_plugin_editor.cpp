/*
 * Answers each operation of the plugin interface with one and the same debug line. Arguments are
 * ignored, and the callbacks passed to IsConnected and GetData are dropped without a call, so
 * nothing may wait on them here.
 */
#include "game/startup/vpn_plugin_editor.h"

#include "engine/runtime.h"

namespace wrapline {

namespace {
void not_implemented() { runtime().log().debug("Editor not implemented"); }
}  // namespace

void VpnPluginEditor::InitSDK(const std::string&, const std::string&) { not_implemented(); }
void VpnPluginEditor::LoginToVPN() { not_implemented(); }
void VpnPluginEditor::IsConnected(FlagAction) { not_implemented(); }
void VpnPluginEditor::ConnectToVpn() { not_implemented(); }
void VpnPluginEditor::ChooseServer() { not_implemented(); }
void VpnPluginEditor::DisconnectFromVnp() { not_implemented(); }
void VpnPluginEditor::GetData(const std::string&, TextListAction) { not_implemented(); }
void VpnPluginEditor::setData(const std::string&) { not_implemented(); }

}  // namespace wrapline
