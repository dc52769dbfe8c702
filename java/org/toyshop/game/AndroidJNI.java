package org.toyshop.game;

import org.toyshop.standin.Calls;

/** The Java bridge: the native callbacks the library exports and the methods it calls. */
public class AndroidJNI {
    static final String PATH = "org/toyshop/game/AndroidJNI";

    public static native void ScaleMyView(String pixels);
    public static native void getMountFilePath(String folder);
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();
    public static native void saveShareCallback();
    public static native void chartBoostClosed();
    public static native void chartBoostFailed();
    public static native void interstialAdClosed();

    public static void SaveImageAndroidJNI(String file) { Calls.record(PATH, "SaveImageAndroidJNI", "(Ljava/lang/String;)V", file); }
    public static void SaveImageToGallery(String file) { Calls.record(PATH, "SaveImageToGallery", "(Ljava/lang/String;)V", file); }
    public static void taskbarRemoveCallback() { Calls.record(PATH, "taskbarRemoveCallback", "()V"); }
    public static void resumeCallback() { Calls.record(PATH, "resumeCallback", "()V"); }
}
