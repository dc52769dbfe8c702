package org.toyshop.standin;

import java.util.ArrayList;
import java.util.List;

/** What the Java stand-ins were asked by the native library, in arrival order. */
public final class Calls {
    /** One call: the class path and JNI signature as the library names them, and the thread. */
    public static final class Call {
        public final String classPath;
        public final String method;
        public final String signature;
        public final String argument;  // null when the method takes none
        public final String thread;

        Call(String classPath, String method, String signature, String argument) {
            this.classPath = classPath;
            this.method = method;
            this.signature = signature;
            this.argument = argument;
            this.thread = Thread.currentThread().getName();
        }

        @Override
        public String toString() {
            return classPath + "." + method + signature + (argument == null ? "" : " \"" + argument + "\"") + " on "
                    + thread;
        }
    }

    private static final List<Call> calls = new ArrayList<>();

    private Calls() {}

    public static synchronized void record(String classPath, String method, String signature, String argument) {
        calls.add(new Call(classPath, method, signature, argument));
    }

    public static void record(String classPath, String method, String signature) {
        record(classPath, method, signature, null);
    }

    public static synchronized List<Call> snapshot() {
        return new ArrayList<>(calls);
    }

    public static synchronized void clear() {
        calls.clear();
    }
}
