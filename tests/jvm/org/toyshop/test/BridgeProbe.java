package org.toyshop.test;

import org.toyshop.standin.Calls;

/** Native half of the test (bridge_probe.cpp): watches the engine inside libgame.so. */
final class BridgeProbe {
    private BridgeProbe() {}

    /** From the library: brackets the bridge calls that callBridge makes. */
    public static void mark(String text) { Calls.record("org/toyshop/test/BridgeProbe", "mark", "", text); }

    static native void install();
    static native void markMainThread();
    static native void callBridge();
    static native void listenForInput();
    static native String[] lines();
    static native String[] events();
    static native boolean smallAdLoaded();

    static native float storedFloat(String key);
    static native boolean storedBool(String key);
    static native float sceneScaleY();
    static native String sceneName();
    static native String[] searchPaths();
    static native long ticks();
    static native boolean directorPaused();
    static native int[] languageIDs();
    static native String languageCode();
}
