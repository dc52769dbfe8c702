package org.toyshop.engine;

import org.toyshop.standin.Calls;

/** Stand-in for the engine's activity: the full-screen advertisement the application base asks for. */
public class EngineActivity {
    public static void showInterstitialAd() { Calls.record("org/toyshop/engine/EngineActivity", "showInterstitialAd", "()V"); }
}
