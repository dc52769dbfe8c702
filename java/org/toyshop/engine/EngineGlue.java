package org.toyshop.engine;

/**
 * The engine's native glue, as the Android activity and its renderer call it: the surface's
 * renderer thread calls nativeInit once and then nativeRender for every frame (that thread is
 * the engine's main thread); input and the life cycle may come from any thread.
 */
public final class EngineGlue {
    private EngineGlue() {}

    public static native void nativeSetPaths(String assetRoot, String writablePath);
    public static native void nativeInit(int width, int height);
    public static native void nativeRender();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int id, float x, float y);
    public static native void nativeKeyDown(int keyCode);
    public static native void nativeKeyUp(int keyCode);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
