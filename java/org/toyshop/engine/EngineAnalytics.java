package org.toyshop.engine;

import org.toyshop.standin.Calls;

/** Stand-in for the analytics class whose screen and event reports the main screen and the exit pop-up send. */
public class EngineAnalytics {
    private static final String CLASS = "org/toyshop/engine/EngineAnalytics";

    public static void setTrackUncaughtExceptions(boolean on) {
        Calls.record(CLASS, "setTrackUncaughtExceptions", "(Z)V", Boolean.toString(on));
    }

    public static void setDispatchInterval(int seconds) {
        Calls.record(CLASS, "setDispatchInterval", "(I)V", Integer.toString(seconds));
    }

    public static void setTrackerWithTrackingId(String id) {
        Calls.record(CLASS, "setTrackerWithTrackingId", "(Ljava/lang/String;)V", id);
    }

    public static void setCustomDimension(int index, String value) {
        Calls.record(CLASS, "setCustomDimension", "(ILjava/lang/String;)V", index + ":" + value);
    }

    public static void sendScreen(String name) {
        Calls.record(CLASS, "sendScreen", "(Ljava/lang/String;)V", name);
    }

    public static void sendEvent(String category, String action, String label, int value) {
        Calls.record(CLASS, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                category + "/" + action + "/" + label + "/" + value);
    }
}
