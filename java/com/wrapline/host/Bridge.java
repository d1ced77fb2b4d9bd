package com.wrapline.host;

import java.lang.reflect.Constructor;
import java.lang.reflect.Executable;
import java.lang.reflect.Field;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.lang.reflect.Proxy;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;

/**
 * What the native host asks of Java, one static method per operation. Arguments
 * arrive boxed (String, Boolean, Long, a list of Strings, or any object); the
 * constructor or method is chosen by argument count, then by kind, and the
 * boxed values are fitted to its parameters. Every failure is a
 * BridgeException whose message names the class and the member.
 */
public final class Bridge {
    private Bridge() {}

    // A class, not a lambda: the game's start makes no call site the JVM must
    // link through its method-handle machinery, which costs milliseconds.
    private static final Comparator<Executable> BY_TEXT = new Comparator<Executable>() {
        @Override
        public int compare(Executable a, Executable b) {
            return a.toString().compareTo(b.toString());
        }
    };

    public static Object staticField(String className, String fieldName) throws BridgeException {
        Class<?> c = find(className);
        Field f;
        try {
            f = c.getField(fieldName);
        } catch (NoSuchFieldException e) {
            throw new BridgeException("no field " + fieldName + " in " + className);
        }
        if (!Modifier.isStatic(f.getModifiers()))
            throw new BridgeException("field " + fieldName + " of " + className + " is not static");
        if (f.getType().isPrimitive())
            throw new BridgeException("field " + fieldName + " of " + className + " holds no object");
        try {
            return f.get(null);
        } catch (IllegalAccessException e) {
            throw new BridgeException("cannot read " + fieldName + " of " + className + ": " + e);
        }
    }

    public static Object create(String className, Object[] args) throws BridgeException {
        Class<?> c = find(className);
        if (c.isInterface() || Modifier.isAbstract(c.getModifiers()))
            throw new BridgeException("cannot create " + className + ": it is abstract");
        Constructor<?> k = (Constructor<?>) pick(Arrays.asList(c.getConstructors()), "constructor", args, className);
        try {
            return k.newInstance(fit(k.getParameterTypes(), args));
        } catch (InvocationTargetException e) {
            throw new BridgeException("new " + className + " threw " + e.getCause());
        } catch (ReflectiveOperationException e) {
            throw new BridgeException("cannot create " + className + ": " + e);
        }
    }

    public static void call(Object target, String method, Object[] args) throws BridgeException {
        callObject(target, method, args);
    }

    /** The method's result: an object, null, or null for a void method. */
    public static Object callObject(Object target, String method, Object[] args) throws BridgeException {
        if (target == null) throw new BridgeException("call of " + method + " on null");
        return invoke(target.getClass(), target, method, args);
    }

    public static void callStatic(String className, String method, Object[] args) throws BridgeException {
        invoke(find(className), null, method, args);
    }

    public static Object implement(String interfaceName, long peer) throws BridgeException {
        Class<?> c = find(interfaceName);
        if (!c.isInterface()) throw new BridgeException(interfaceName + " is not an interface");
        return Proxy.newProxyInstance(c.getClassLoader(), new Class<?>[] {c}, new NativeHandler(peer, interfaceName));
    }

    /** The error text of anything thrown out of an operation. */
    public static String describe(Throwable t) {
        return t instanceof BridgeException ? t.getMessage() : t.toString();
    }

    /** Texts cross the boundary as UTF-8 bytes, not JNI's modified UTF-8. */
    public static String text(byte[] utf8) {
        return new String(utf8, StandardCharsets.UTF_8);
    }

    public static byte[] utf8(String text) {
        return text.getBytes(StandardCharsets.UTF_8);
    }

    /** The text form of a proxy argument; a toString() that throws still gives one. */
    public static String textOf(Object o) {
        try {
            return String.valueOf(o);
        } catch (RuntimeException e) {
            return o.getClass().getName() + " (toString threw " + e + ")";
        }
    }

    private static Class<?> find(String className) throws BridgeException {
        try {
            return Class.forName(className, true, ClassLoader.getSystemClassLoader());
        } catch (ClassNotFoundException | LinkageError e) {
            throw new BridgeException("no class " + className);
        }
    }

    private static Object invoke(Class<?> c, Object target, String method, Object[] args) throws BridgeException {
        boolean wantStatic = target == null;
        List<Executable> candidates = new ArrayList<>();
        for (Method m : c.getMethods())
            if (m.getName().equals(method) && Modifier.isStatic(m.getModifiers()) == wantStatic) candidates.add(m);
        Method m = (Method) pick(candidates, "method " + method, args, c.getName());
        try {
            m.setAccessible(true);  // a public method of a class that is not itself public
        } catch (RuntimeException e) {
            // Left as it is: the call below then says why.
        }
        try {
            return m.invoke(target, fit(m.getParameterTypes(), args));
        } catch (InvocationTargetException e) {
            throw new BridgeException(method + " threw " + e.getCause());
        } catch (IllegalAccessException e) {
            throw new BridgeException("cannot call " + method + " of " + c.getName() + ": " + e);
        }
    }

    // The candidate whose parameters take the arguments, preferring exact kinds.
    private static Executable pick(List<? extends Executable> all, String what, Object[] args, String className)
            throws BridgeException {
        if (all.isEmpty()) throw new BridgeException("no " + what + " in " + className);
        List<Executable> counted = new ArrayList<>();
        for (Executable e : all)
            if (e.getParameterCount() == args.length) counted.add(e);
        if (counted.isEmpty())
            throw new BridgeException("no " + what + " with " + args.length + " arguments in " + className);
        counted.sort(BY_TEXT);  // same choice on every run
        Executable best = null;
        int bestCost = Integer.MAX_VALUE;
        for (Executable e : counted) {
            int cost = cost(e.getParameterTypes(), args);
            if (cost < bestCost) {
                best = e;
                bestCost = cost;
            }
        }
        if (best == null) throw new BridgeException("no " + what + " taking " + kinds(args) + " in " + className);
        return best;
    }

    // 0 for each exact fit, 1 for each looser one; MAX_VALUE when one does not fit.
    private static int cost(Class<?>[] params, Object[] args) {
        int total = 0;
        for (int i = 0; i < params.length; i++) {
            int c = cost(params[i], args[i]);
            if (c < 0) return Integer.MAX_VALUE;
            total += c;
        }
        return total;
    }

    private static int cost(Class<?> p, Object a) {
        if (a == null) return p.isPrimitive() ? -1 : 1;
        if (p == boolean.class) return a instanceof Boolean ? 0 : -1;
        if (p == long.class) return a instanceof Long ? 0 : -1;
        if (p == int.class) return fitsInt(a) ? 0 : -1;
        if (p.isPrimitive()) return -1;
        if (p == Integer.class) return fitsInt(a) ? 0 : -1;
        if (p == String[].class) return textList(a) != null ? 0 : -1;
        if (!p.isInstance(a)) return -1;
        return p == a.getClass() ? 0 : 1;
    }

    private static boolean fitsInt(Object a) {
        return a instanceof Long && (Long) a >= Integer.MIN_VALUE && (Long) a <= Integer.MAX_VALUE;
    }

    private static String[] textList(Object a) {
        if (!(a instanceof List)) return null;
        List<?> list = (List<?>) a;
        String[] out = new String[list.size()];
        for (int i = 0; i < out.length; i++) {
            if (!(list.get(i) instanceof String)) return null;
            out[i] = (String) list.get(i);
        }
        return out;
    }

    private static Object[] fit(Class<?>[] params, Object[] args) {
        Object[] out = new Object[args.length];
        for (int i = 0; i < args.length; i++) {
            Class<?> p = params[i];
            Object a = args[i];
            if ((p == int.class || p == Integer.class) && a instanceof Long) out[i] = ((Long) a).intValue();
            else if (p == String[].class) out[i] = textList(a);
            else out[i] = a;
        }
        return out;
    }

    private static String kinds(Object[] args) {
        StringBuilder b = new StringBuilder("(");
        for (int i = 0; i < args.length; i++) {
            if (i > 0) b.append(", ");
            b.append(kind(args[i]));
        }
        return b.append(")").toString();
    }

    private static String kind(Object a) {
        if (a == null) return "null";
        if (a instanceof String) return "text";
        if (a instanceof Boolean) return "flag";
        if (a instanceof Long) return "integer";
        if (textList(a) != null) return "list";
        return "object";
    }
}
