package org.toyshop.game;

import org.toyshop.standin.Calls;

/** Stand-in for the video-advertisement activity. */
public class abc123ActivityWithoutMoreRate {
    public static void showAdColonyVideoAd() {
        Calls.record("org/toyshop/game/abc123ActivityWithoutMoreRate", "showAdColonyVideoAd", "()V");
    }
}
