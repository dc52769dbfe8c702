package org.toyshop.game;

import org.toyshop.standin.Calls;

/** Stand-in for the application's activity: records what the library asks of it. */
public class AppActivity {
    static final String PATH = "org/toyshop/game/AppActivity";
    static final String SELF = "()Lorg/toyshop/game/AppActivity;";

    private static final AppActivity instance = new AppActivity();
    /** What isBoxLoaded answers. */
    public static volatile int boxLoaded = 1;

    private static AppActivity recorded(String method) {
        Calls.record(PATH, method, SELF);
        return instance;
    }

    public static AppActivity getInstance() { return recorded("getInstance"); }
    public static AppActivity mainScreenTrue() { return recorded("mainScreenTrue"); }
    public static AppActivity mainScreenFalse() { return recorded("mainScreenFalse"); }
    public static AppActivity showMore() { return recorded("showMore"); }
    public static AppActivity hideMore() { return recorded("hideMore"); }
    public static AppActivity getAd() { return recorded("getAd"); }

    public static void call_multilang(String code) { Calls.record(PATH, "call_multilang", "(Ljava/lang/String;)V", code); }

    public void adshow() { Calls.record(PATH, "adshow", "()V"); }
    public void adhide() { Calls.record(PATH, "adhide", "()V"); }
    public void showRectAd() { Calls.record(PATH, "showRectAd", "()V"); }
    public void hideRectAd() { Calls.record(PATH, "hideRectAd", "()V"); }

    public int isBoxLoaded() {
        Calls.record(PATH, "isBoxLoaded", "()I");
        return boxLoaded;
    }
}
