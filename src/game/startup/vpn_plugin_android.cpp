/*
 * Carries plugin operations to a Java object through the runtime's Java host. The constructor
 * creates that object with a listener, the activity and a text; the operations then go through one
 * helper that logs errors. Answers come back through callback proxies: the connection question
 * uses a poster, the configuration request a ticket that the destructor cancels.
 */
#include "game/startup/vpn_plugin_android.h"

#include "engine/runtime.h"
#include "game/startup/call_back_java_proxy.h"
#include "game/startup/call_back_java_response_proxy.h"
#include "game/startup/connection_listener_java_proxy.h"

namespace wrapline {

VpnPluginAndroid::VpnPluginAndroid(BridgeFailed failed) : failed_(std::move(failed)) {
    JavaHost& java = runtime().java();
    Log& log = runtime().log();
    JavaHandle activity = java.static_field(kPlayerClass, kActivityField);
    JavaArgs args{ConnectionListenerJavaProxy(log).implement(java), activity, std::string(kAppText)};
    vpnPluginObj = java.create(kPluginClass, std::move(args), [&log](JavaError error) {
        if (error) log.error("VpnPluginAndroid: no plugin object: " + *error);
    });
    // Taken for the construction only, whatever became of it.
    java.release(activity);
}

VpnPluginAndroid::~VpnPluginAndroid() {
    // Covers only the tickets of configuration requests; answers sent through a poster are not
    // recorded here.
    for (const HandOver& answer : answers_) answer.cancel();
}

// A failure is logged under the method's name. `failed_now` is an additional hook, which GetData
// uses to pass the failure on to the game.
void VpnPluginAndroid::call(const std::string& method, JavaArgs args, JavaFailedNow failed_now) {
    Log& log = runtime().log();
    runtime().java().call(
        vpnPluginObj, method, std::move(args),
        [&log, method](JavaError error) {
            if (error) log.error("VpnPluginAndroid: " + method + " failed: " + *error);
        },
        std::move(failed_now));
}

void VpnPluginAndroid::InitSDK(const std::string& url, const std::string& carrier) {
    call("initSDK", {url, carrier});
}

void VpnPluginAndroid::LoginToVPN() { call("loginToVPN", {}); }

void VpnPluginAndroid::IsConnected(FlagAction success) {
    CallBackJavaProxy proxy(std::move(success), AnswerHandOver(runtime().main_thread().poster()), runtime().log());
    call("isConnected", {proxy.implement(runtime().java())});
}

void VpnPluginAndroid::ConnectToVpn() { call("connectToVpn", {}); }

void VpnPluginAndroid::ChooseServer() { call("chooseServer", {}); }

void VpnPluginAndroid::DisconnectFromVnp() { call("disconnectFromVnp", {}); }

void VpnPluginAndroid::GetData(const std::string& set, TextListAction success) {
    // One ticket for whichever comes: the plugin's answer, or the bridge's
    // failure, so both reach the game at the time fixed for the answer.
    HandOver ticket = runtime().main_thread().expect(0, kConfigAnswer);
    // Kept so that the destructor can cancel it if the bridge goes away before the answer.
    answers_.push_back(ticket);
    CallBackJavaResponseProxy proxy(std::move(success), AnswerHandOver(ticket), runtime().log());
    // The callback holds its own copies of the ticket and the failure action, so it does not refer
    // back to this bridge. The action is posted rather than called directly, and may be empty.
    call("getData", {set, proxy.implement(runtime().java())}, [ticket, failed = failed_](const std::string& error) {
        ticket.post([failed, error] {
            if (failed) failed(error);
        });
    });
}

void VpnPluginAndroid::setData(const std::string& set) { call("getData", {set}); }

void VpnPluginAndroid::Adid(const std::string& set) { call("", {set}); }

}  // namespace wrapline
