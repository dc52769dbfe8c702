package org.toyshop.engine;

import org.toyshop.standin.Calls;

/** Stand-in for the engine's utility class: the device language. */
public class EngineHelper {
    /** The device's language code that getCurrentLanguage answers. */
    public static volatile String language = "en";

    public static String getCurrentLanguage() {
        Calls.record("org/toyshop/engine/EngineHelper", "getCurrentLanguage", "()Ljava/lang/String;");
        return language;
    }
}
