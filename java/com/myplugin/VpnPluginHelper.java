package com.myplugin;

import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.ThreadFactory;
import unified.vpn.sdk.Callback;

/**
 * The stand-in plugin: a simulated VPN kit that also answers the game's
 * request for its remote configuration. Every answer comes once, on the
 * plugin's own thread, never on the caller's.
 *
 * Where the configuration comes from and how the plugin answers are settings
 * of the whole plugin: the system properties "wrapline.plugin.config" (a file
 * or an http(s) address) and "wrapline.plugin.answers", or the static setters.
 * Answer modes: "answer" (the default), "fail" (every callback and listener
 * answers with a failure), "hold" (answers wait for releaseHeldAnswers) and
 * "stuck" (getData never returns to its caller: a plugin call that hangs).
 */
public class VpnPluginHelper {
    private static final Set<String> MODES = Set.of("answer", "fail", "hold", "stuck");
    private static volatile String configSource = System.getProperty("wrapline.plugin.config", "");
    private static volatile String answerMode = System.getProperty("wrapline.plugin.answers", "answer");
    private static final List<Runnable> held = new ArrayList<>();
    // Classes, not lambdas, on the game's start (the thread, the configuration's
    // answer): linking a lambda's call site costs the JVM milliseconds there.
    private static final ExecutorService answers = Executors.newSingleThreadExecutor(new ThreadFactory() {
        @Override
        public Thread newThread(Runnable r) {
            Thread t = new Thread(r, "VpnPluginHelper answers");
            t.setDaemon(true);  // a held or slow answer never keeps the process up
            return t;
        }
    });

    private final ConnectionListener listener;
    private final Object activity;
    private final String appId;
    private volatile String url = "";
    private volatile String carrier = "";
    private volatile boolean connected;
    private volatile int server = 1;

    public VpnPluginHelper(ConnectionListener listener, Object activity, String appId) {
        if (listener == null) throw new IllegalArgumentException("VpnPluginHelper needs a listener");
        this.listener = listener;
        this.activity = activity;
        this.appId = appId;
    }

    public static void setConfigSource(String location) {
        configSource = location;
    }

    public static void setAnswerMode(String mode) {
        if (!MODES.contains(mode)) throw new IllegalArgumentException("unknown answer mode " + mode);
        answerMode = mode;
    }

    /** Sends every held answer, in the order they were asked for. */
    public static void releaseHeldAnswers() {
        List<Runnable> due;
        synchronized (held) {
            due = new ArrayList<>(held);
            held.clear();
        }
        for (Runnable r : due) answers.execute(r);
    }

    public void initSDK(String url, String carrier) {
        if (url == null || url.isEmpty()) throw new IllegalArgumentException("initSDK needs a url");
        this.url = url;
        this.carrier = carrier == null ? "" : carrier;
    }

    public void loginToVPN() {
        boolean fail = failing();
        answer(() -> {
            listener.showLoginProgress();
            if (fail) listener.onError("login refused");
            listener.onLoggedInStatus(!fail);
            listener.hideLoginProgress();
        });
    }

    public void isConnected(Callback callback) {
        boolean fail = failing();
        answer(() -> {
            if (fail) callback.failure(new IOException("connection state unavailable"));
            else callback.success(connected);
        });
    }

    public void connectToVpn() {
        boolean fail = failing();
        answer(() -> {
            listener.showConnectProgress();
            if (fail) {
                listener.onError("connection refused");
            } else {
                connected = true;
                listener.onVpnStateSuccess("CONNECTED");
            }
            listener.hideConnectProgress();
        });
    }

    public void chooseServer() {
        answer(() -> {
            server = server % 3 + 1;
            listener.updateServer("sim-server-" + server);
        });
    }

    public void disconnectFromVnp() {
        answer(() -> {
            connected = false;
            listener.onVpnStateSuccess("IDLE");
        });
    }

    /** The configuration through the callback: the 26 texts, or the failure. */
    public void getData(String packageName, Callback callback) {
        if ("stuck".equals(answerMode)) hang();
        boolean fail = failing();
        String source = configSource;
        answer(new Runnable() {
            @Override
            public void run() {
                try {
                    if (fail) throw new IOException("remote configuration refused for " + packageName);
                    callback.success(RemoteConfig.fetch(source));
                } catch (IOException e) {
                    callback.failure(e);
                }
            }
        });
    }

    /** The configuration through the listener: onResponse, or onError. */
    /** Never returns: the calling thread is held for good. */
    private static void hang() {
        for (;;) {
            try {
                Thread.sleep(Long.MAX_VALUE);
            } catch (InterruptedException e) {
                // held still
            }
        }
    }

    public void getData(String packageName) {
        boolean fail = failing();
        String source = configSource;
        answer(() -> {
            try {
                if (fail) throw new IOException("remote configuration refused for " + packageName);
                listener.onResponse(RemoteConfig.fetch(source));
            } catch (IOException e) {
                listener.onError(e.toString());
            }
        });
    }

    @Override
    public String toString() {
        return "VpnPluginHelper(" + appId + ", " + activity + ", " + url + ", " + carrier + ")";
    }

    private static boolean failing() {
        return answerMode.equals("fail");
    }

    private static void answer(Runnable r) {
        if (answerMode.equals("hold")) {
            synchronized (held) {
                held.add(r);
            }
        } else {
            answers.execute(r);
        }
    }
}
