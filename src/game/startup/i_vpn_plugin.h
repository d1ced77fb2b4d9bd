#pragma once
// The game's side of the native plugin: the operations the plugin offers,
// whatever carries them (the device's Java object, or the desktop's log).

#include <functional>
#include <string>
#include <vector>

namespace wrapline {

// Answers reach game code on the main thread.
using FlagAction = std::function<void(bool)>;
using TextListAction = std::function<void(std::vector<std::string>)>;

class IVpnPlugin {
public:
    virtual ~IVpnPlugin() = default;
    virtual void InitSDK(const std::string& url, const std::string& carrier) = 0;
    virtual void LoginToVPN() = 0;
    virtual void IsConnected(FlagAction success) = 0;
    virtual void ConnectToVpn() = 0;
    virtual void ChooseServer() = 0;
    virtual void DisconnectFromVnp() = 0;
    virtual void GetData(const std::string& package_name, TextListAction success) = 0;
    virtual void setData(const std::string& package_name) = 0;
};

}  // namespace wrapline
