package com.myplugin;

import unified.vpn.sdk.Callback;

/** A tester's plugin whose getData never returns: the game must still end. */
public class VpnPluginHelper {
    public VpnPluginHelper(ConnectionListener listener, Object activity, String appId) {
        System.err.println("tester's plugin: made for " + appId);
    }

    public static void setConfigSource(String location) {}

    public static void setAnswerMode(String mode) {}

    public void getData(String packageName, Callback callback) {
        System.err.println("tester's plugin: getData never returns");
        for (;;) {
            try {
                Thread.sleep(Long.MAX_VALUE);
            } catch (InterruptedException e) {
                // held still
            }
        }
    }
}
