#pragma once
// The facade the loading screen keeps: it owns the device bridge and passes
// every operation on unchanged.

#include <memory>

#include "game/startup/vpn_plugin_android.h"

namespace wrapline {

class VpnPlugin {
public:
    // Makes the device bridge (and so the plugin's Java object); `failed`
    // hears of requests it cannot pass on.
    explicit VpnPlugin(BridgeFailed failed = {});

    void InitSDK(const std::string& url, const std::string& carrier) { iVpnPlugin->InitSDK(url, carrier); }
    void LoginToVPN() { iVpnPlugin->LoginToVPN(); }
    void IsConnected(FlagAction success) { iVpnPlugin->IsConnected(std::move(success)); }
    void ConnectToVpn() { iVpnPlugin->ConnectToVpn(); }
    void ChooseServer() { iVpnPlugin->ChooseServer(); }
    void DisconnectFromVnp() { iVpnPlugin->DisconnectFromVnp(); }
    void GetData(const std::string& package_name, TextListAction success) {
        iVpnPlugin->GetData(package_name, std::move(success));
    }

    std::unique_ptr<IVpnPlugin> iVpnPlugin;
};

}  // namespace wrapline
