#pragma once
// The device's plugin bridge: one Java object of the plugin's class, made
// with a listener proxy, the host's current activity and the app text, and
// driven by void calls by method name. Every call returns at once.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/hand_over.h"
#include "engine/java/java_host.h"
#include "engine/java/java_player.h"
#include "game/startup/i_vpn_plugin.h"

namespace wrapline {

// Why the bridge could not serve a request (main thread).
using BridgeFailed = std::function<void(const std::string& why)>;

class VpnPluginAndroid : public IVpnPlugin {
public:
    static constexpr const char* kPluginClass = "com.myplugin.VpnPluginHelper";
    static constexpr const char* kPlayerClass = kJavaPlayerClass;
    static constexpr const char* kActivityField = kJavaActivityField;
    static constexpr const char* kAppText = "com.example.vpnads";
    // The name of the remote configuration's hand-over, by which a script
    // fixes when it comes.
    static constexpr const char* kConfigAnswer = "remote configuration";

    // A request the bridge cannot pass on (no plugin object, a call Java
    // refused) reaches `failed` at the time its answer was due, instead of
    // the answer.
    explicit VpnPluginAndroid(BridgeFailed failed = {});
    // Answers still on their way are dropped.
    ~VpnPluginAndroid() override;
    VpnPluginAndroid(const VpnPluginAndroid&) = delete;
    VpnPluginAndroid& operator=(const VpnPluginAndroid&) = delete;

    void InitSDK(const std::string& url, const std::string& carrier) override;
    void LoginToVPN() override;
    void IsConnected(FlagAction success) override;
    void ConnectToVpn() override;
    void ChooseServer() override;
    void DisconnectFromVnp() override;
    void GetData(const std::string& set, TextListAction success) override;
    void setData(const std::string& set) override;
    // Reaches no Java method: the name it passes is empty.
    void Adid(const std::string& set);

    JavaHandle vpnPluginObj;

private:
    void call(const std::string& method, JavaArgs args, JavaFailedNow failed_now = {});

    BridgeFailed failed_;
    std::vector<HandOver> answers_;  // tickets of answers on their way
};

}  // namespace wrapline
