package com.wrapline.host;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;

/**
 * Behind every native proxy: calls of the interface's methods go to the native
 * side by the peer number it gave; Object's own methods are answered here.
 */
final class NativeHandler implements InvocationHandler {
    private final long peer;
    private final String interfaceName;

    NativeHandler(long peer, String interfaceName) {
        this.peer = peer;
        this.interfaceName = interfaceName;
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "hashCode": return System.identityHashCode(proxy);
                case "equals": return proxy == args[0];
                default: return "native proxy for " + interfaceName;
            }
        }
        deliver(peer, method.getName(), args == null ? new Object[0] : args);
        return nothing(method.getReturnType());
    }

    // A primitive result cannot be null.
    private static Object nothing(Class<?> type) {
        if (type == boolean.class) return false;
        if (type == char.class) return '\0';
        if (type == byte.class) return (byte) 0;
        if (type == short.class) return (short) 0;
        if (type == int.class) return 0;
        if (type == long.class) return 0L;
        if (type == float.class) return 0f;
        if (type == double.class) return 0d;
        return null;
    }

    // Bound by the native host when it starts the JVM.
    private static native void deliver(long peer, String method, Object[] args);
}
