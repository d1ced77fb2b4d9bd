package com.wrapline.host;

import java.lang.reflect.Proxy;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/**
 * The build's training run for the JVM's class-data archive: goes through what
 * the game's start asks of the bridge (the activity, the listener's proxy, the
 * plugin's settings and object, the configuration's answer, the installed-game
 * chain), so the classes that start loads are the ones the archive holds.
 *   java -XX:ArchiveClassesAtExit=ARCHIVE -cp JAR com.wrapline.host.ArchiveTraining CONFIG.json
 */
public final class ArchiveTraining {
    private ArchiveTraining() {}

    public static void main(String[] args) throws Exception {
        String config = args.length > 0 ? args[0] : "";
        String plugin = "com.myplugin.VpnPluginHelper";
        Object activity = Bridge.staticField("com.wrapline.host.GameActivityHolder", "currentActivity");
        Object listener = Bridge.implement("com.myplugin.ConnectionListener", 0);
        Bridge.callStatic(plugin, "setConfigSource", new Object[] {config});
        Bridge.callStatic(plugin, "setAnswerMode", new Object[] {"answer"});
        Object helper = Bridge.create(plugin, new Object[] {listener, activity, "com.example.vpnads"});

        // The answer comes on the plugin's thread, to a handler of Java's own here.
        CountDownLatch answered = new CountDownLatch(1);
        Class<?> callback = Class.forName("unified.vpn.sdk.Callback");
        Object proxy = Proxy.newProxyInstance(callback.getClassLoader(), new Class<?>[] {callback},
                (self, method, margs) -> {
                    if (method.getDeclaringClass() != Object.class) {
                        if (margs != null) for (Object a : margs) Bridge.textOf(a);
                        answered.countDown();
                    }
                    return null;
                });
        Bridge.call(helper, "getData", new Object[] {"com.wrapline.game", proxy});
        if (!answered.await(10, TimeUnit.SECONDS)) throw new IllegalStateException("the plugin did not answer");

        Object manager = Bridge.callObject(activity, "getPackageManager", new Object[0]);
        Bridge.callObject(manager, "getLaunchIntentForPackage", new Object[] {"com.wrapline.other"});
        List<String> none = new ArrayList<>();
        Bridge.call(activity, "setInstalledPackages", new Object[] {none});
        Bridge.text(Bridge.utf8(Bridge.describe(new BridgeException("trained"))));
        try {
            Bridge.call(helper, "noSuchMethod", new Object[0]);
        } catch (BridgeException expected) {
            Bridge.describe(expected);
        }
    }
}
