package com.wrapline.host.test;

import java.lang.reflect.Method;

/**
 * Calls an interface object (a native proxy) from a Java thread of its own,
 * the way a plugin answers, with the arguments it was handed.
 */
public class Relay {
    private final Object target;

    public Relay(Object target) {
        this.target = target;
    }

    public void send(String method) {
        later(method);
    }

    public void send(String method, Object a) {
        later(method, a);
    }

    public void send(String method, Object a, Object b) {
        later(method, a, b);
    }

    public void send(String method, Object a, Object b, Object c) {
        later(method, a, b, c);
    }

    /** success(what Object's own methods answer on the target). */
    public void sendIdentity() {
        String form = target.toString() + " | hash " + (target.hashCode() == System.identityHashCode(target))
                + " | equals self " + target.equals(target) + " | equals other " + target.equals(this);
        later("success", form);
    }

    /** success(the launch intent the activity has for the package, or null). */
    public void sendLaunchIntent(Object activity, String packageName) throws ReflectiveOperationException {
        Object manager = activity.getClass().getMethod("getPackageManager").invoke(activity);
        Object intent = manager.getClass().getMethod("getLaunchIntentForPackage", String.class).invoke(manager, packageName);
        later("success", intent);
    }

    private void later(String method, Object... args) {
        Thread t = new Thread(() -> deliver(method, args), "relay");
        t.setDaemon(true);
        t.start();
    }

    private void deliver(String method, Object[] args) {
        for (Class<?> i : target.getClass().getInterfaces()) {
            for (Method m : i.getMethods()) {
                if (!m.getName().equals(method) || m.getParameterCount() != args.length) continue;
                try {
                    m.invoke(target, args);
                } catch (ReflectiveOperationException | RuntimeException e) {
                    throw new IllegalStateException("relay of " + method + " failed", e);
                }
                return;
            }
        }
        throw new IllegalStateException("the target has no method " + method);
    }
}
