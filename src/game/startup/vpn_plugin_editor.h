#pragma once
// The desktop's plugin bridge: every operation only says it is not there,
// and no answer ever comes.

#include "game/startup/i_vpn_plugin.h"

namespace wrapline {

class VpnPluginEditor : public IVpnPlugin {
public:
    void InitSDK(const std::string& url, const std::string& carrier) override;
    void LoginToVPN() override;
    void IsConnected(FlagAction success) override;
    void ConnectToVpn() override;
    void ChooseServer() override;
    void DisconnectFromVnp() override;
    void GetData(const std::string& package_name, TextListAction success) override;
    void setData(const std::string& package_name) override;
};

}  // namespace wrapline
