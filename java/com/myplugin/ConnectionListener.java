package com.myplugin;

import java.util.List;

/** What the plugin reports about the VPN connection while it works. */
public interface ConnectionListener {
    void updateTrafficStats(String outString, String inString);

    void onVpnStateSuccess(String vpnState);

    void onLoggedInStatus(boolean isLoggedIn);

    void updateServer(String currentServer);

    void onError(String msg);

    void updateRemainingTraffic(boolean unlimited, String trafficUsed, String trafficLimit);

    void showLoginProgress();

    void hideLoginProgress();

    void showConnectProgress();

    void hideConnectProgress();

    void onResponse(List<String> main_json);
}
