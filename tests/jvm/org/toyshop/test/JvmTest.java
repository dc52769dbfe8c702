package org.toyshop.test;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicLong;
import java.util.stream.Stream;

import org.toyshop.engine.EngineGlue;
import org.toyshop.engine.EngineHelper;
import org.toyshop.game.AndroidJNI;
import org.toyshop.game.AsyncExtractor;
import org.toyshop.standin.Calls;

/**
 * Loads libgame.so into this VM and plays the Android side: a renderer thread that initialises
 * the engine and draws frames, other threads that send input and the native callbacks.
 *
 * usage: JvmTest full|missing LIBGAME LIBPROBE
 *   full     the Java stand-ins have every method the library calls
 *   missing  the activity, the engine activity and the engine helper have none of them
 */
public final class JvmTest {
    private static final String ACTIVITY = "org/toyshop/game/AppActivity";
    private static final String ACTIVITY_SELF = "()Lorg/toyshop/game/AppActivity;";
    private static final String BRIDGE = "org/toyshop/game/AndroidJNI";
    private static final String TEXT_ARG = "(Ljava/lang/String;)V";
    private static final String RENDER_THREAD = "render";

    private final List<String> failures = new ArrayList<>();
    private final boolean full;
    private final Renderer renderer = new Renderer();

    private JvmTest(boolean full) { this.full = full; }

    public static void main(String[] args) throws Exception {
        if (args.length != 3 || !(args[0].equals("full") || args[0].equals("missing"))) {
            System.err.println("usage: JvmTest full|missing LIBGAME LIBPROBE");
            System.exit(2);
        }
        Path writable = Files.createTempDirectory("toyshop-jvm");
        JvmTest test = new JvmTest(args[0].equals("full"));
        try {
            System.load(args[1]);  // the load hook keeps the VM and calls the library's entry
            System.load(args[2]);
            test.run(writable);
        } catch (Throwable t) {
            test.failures.add("the test stopped on " + t);
        } finally {
            test.renderer.stop();
            removeTree(writable);
        }
        if (!test.failures.isEmpty()) {
            for (String f : test.failures) System.err.println("FAIL: " + f);
            System.exit(1);
        }
        System.out.println("PASS (" + args[0] + ")");
        System.exit(0);
    }

    private void run(Path writable) throws Exception {
        BridgeProbe.install();
        EngineGlue.nativeSetPaths("", writable.toString());
        renderer.start();
        renderer.awaitFrames(3);
        checkStartUp();
        checkBridgeCalls();
        checkCallbacksFromManyThreads();
        checkInputAndLifeCycle();
        checkExtractorKey();
        renderer.awaitFrames(3);
        renderer.stop();
        check(renderer.failure == null, "the renderer thread stopped on " + renderer.failure);
        checkEverythingRanOnTheMainThread();
        checkLanguageLookup();
    }

    // ---- the checks ----

    private void checkStartUp() {
        check(BridgeProbe.ticks() >= 3, "frames run after start-up");
        check(BridgeProbe.sceneName().equals("HomeScreen"), "the title runs, not " + BridgeProbe.sceneName());
        check(BridgeProbe.sceneScaleY() == 1.0f, "the title starts at full height");
        List<Calls.Call> calls = Calls.snapshot();
        if (full) {
            int asked = indexOf(calls, "org/toyshop/engine/EngineHelper", "getCurrentLanguage", 0);
            int told = indexOf(calls, ACTIVITY, "call_multilang", Math.max(asked, 0));
            check(asked >= 0, "start-up asks the engine helper for the device language");
            check(told >= 0, "start-up hands the language to the activity's call_multilang");
            if (told >= 0) {
                expectCall(calls.get(told), ACTIVITY, "call_multilang", TEXT_ARG, "13");
            }
        } else {
            check(count(calls, ACTIVITY, null) == 0, "an activity without methods receives nothing");
        }
    }

    private void checkBridgeCalls() throws InterruptedException {
        Calls.clear();
        BridgeProbe.callBridge();
        renderer.awaitFrames(3);
        List<Calls.Call> calls = between(Calls.snapshot(), "begin", "end");
        List<String[]> expected = new ArrayList<>();
        if (full) {
            expected.add(new String[] {ACTIVITY, "getInstance", ACTIVITY_SELF, null});
            expected.add(new String[] {ACTIVITY, "mainScreenTrue", ACTIVITY_SELF, null});
            expected.add(new String[] {ACTIVITY, "mainScreenFalse", ACTIVITY_SELF, null});
            expected.add(new String[] {ACTIVITY, "showMore", ACTIVITY_SELF, null});
            expected.add(new String[] {ACTIVITY, "hideMore", ACTIVITY_SELF, null});
            expected.add(new String[] {ACTIVITY, "call_multilang", TEXT_ARG, "13"});
            expected.add(new String[] {ACTIVITY, "call_multilang", TEXT_ARG, "13"});
        }
        expected.add(new String[] {BRIDGE, "SaveImageAndroidJNI", TEXT_ARG, "Image_Save.png"});
        if (full) expected.add(new String[] {"org/toyshop/engine/EngineActivity", "showInterstitialAd", "()V", null});
        expected.add(new String[] {"org/toyshop/engine/EngineSurfaceView", "multitouchon", "()V", null});
        expected.add(new String[] {"org/toyshop/engine/EngineSurfaceView", "multitouchoff", "()V", null});
        expected.add(new String[] {BRIDGE, "SaveImageToGallery", TEXT_ARG, "gallery.png"});
        if (full) {
            for (String method : new String[] {"adshow", "adhide", "showRectAd", "hideRectAd"}) {
                expected.add(new String[] {ACTIVITY, "getAd", ACTIVITY_SELF, null});
                expected.add(new String[] {ACTIVITY, method, "()V", null});
            }
            expected.add(new String[] {ACTIVITY, "getAd", ACTIVITY_SELF, null});
            expected.add(new String[] {ACTIVITY, "isBoxLoaded", "()I", null});
        }
        expected.add(new String[] {"org/toyshop/game/abc123ActivityWithoutMoreRate", "showAdColonyVideoAd", "()V", null});
        expected.add(new String[] {BRIDGE, "resumeCallback", "()V", null});

        check(calls.size() == expected.size(), "bridge calls: expected " + expected.size() + ", got " + calls);
        for (int i = 0; i < Math.min(calls.size(), expected.size()); ++i) {
            String[] e = expected.get(i);
            expectCall(calls.get(i), e[0], e[1], e[2], e[3]);
        }
        check(BridgeProbe.smallAdLoaded() == full, "Is_Small_Ad_Loaded answers " + full);
        if (!full) {
            List<String> events = Arrays.asList(BridgeProbe.events());
            check(events.contains("main: java " + ACTIVITY + ".showMore skipped"), "a missing showMore is skipped");
        }
    }

    /** ScaleMyView and the other callbacks sent from several threads at once while frames run. */
    private void checkCallbacksFromManyThreads() throws InterruptedException {
        Calls.clear();
        final int threads = 8;
        final int sendsEach = 20;
        CountDownLatch go = new CountDownLatch(1);
        List<Thread> senders = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            final int number = t;
            Thread sender = new Thread(() -> {
                awaitQuietly(go);
                for (int i = 0; i < sendsEach; ++i) AndroidJNI.ScaleMyView((i + number) % 2 == 0 ? "89" : "99");
                if (number == 0) AndroidJNI.getMountFilePath("/mnt/obb/first");
                if (number == 1) AndroidJNI.isAdColonyAdAvailable();
                if (number < 3) AndroidJNI.chartBoostFailed();
                AndroidJNI.saveShareCallback();
            }, "java-" + t);
            senders.add(sender);
            sender.start();
        }
        go.countDown();
        for (Thread s : senders) s.join();
        AndroidJNI.getMountFilePath("/mnt/obb/second");
        AndroidJNI.ScaleMyView("79");
        renderer.awaitFrames(3);

        List<String> lines = Arrays.asList(BridgeProbe.lines());
        long viewScale = lines.stream().filter(l -> l.endsWith(" View Scale")).count();
        check(viewScale == threads * sendsEach + 1, "every ScaleMyView logs once: " + viewScale);
        check(lines.contains("main: 79 View Scale"), "the last ScaleMyView is logged on the main thread");
        check(BridgeProbe.storedFloat("Scale_Ratio") == 0.8f, "Scale_Ratio is 0.8, not " + BridgeProbe.storedFloat("Scale_Ratio"));
        check(BridgeProbe.sceneScaleY() == 0.8f, "the running scene is at 0.8, not " + BridgeProbe.sceneScaleY());
        check(Arrays.asList(BridgeProbe.searchPaths()).equals(List.of("/mnt/obb/second/QIR")),
              "the mount path replaces the search paths: " + Arrays.toString(BridgeProbe.searchPaths()));
        check(BridgeProbe.storedBool("isObbLoaded"), "isObbLoaded is stored");
        check(BridgeProbe.storedBool("isAdColonyAdAvailable"), "isAdColonyAdAvailable is stored");
        check(lines.stream().filter(l -> l.equals("main: Sharing Done")).count() == threads, "each share callback logs");
        List<Calls.Call> calls = Calls.snapshot();
        int ads = count(calls, "org/toyshop/engine/EngineActivity", "showInterstitialAd");
        check(ads == (full ? 3 : 0), "each chartBoostFailed asks for one full-screen ad: " + ads);
        for (Calls.Call c : calls) check(c.thread.equals(RENDER_THREAD), "a Java call on " + c.thread + ": " + c);
    }

    private void checkInputAndLifeCycle() throws InterruptedException {
        BridgeProbe.listenForInput();
        renderer.awaitFrames(2);
        Thread ui = new Thread(() -> {
            EngineGlue.nativeTouchesBegin(3, 100, 900);
            EngineGlue.nativeTouchesMove(3, 120, 880);
            EngineGlue.nativeTouchesEnd(3, 120, 880);
            EngineGlue.nativeKeyDown(6);
            EngineGlue.nativeKeyUp(6);
        }, "ui");
        ui.start();
        ui.join();
        renderer.awaitFrames(6);
        List<String> events = Arrays.asList(BridgeProbe.events());
        for (String e : new String[] {"touch began 3", "touch moved 3", "touch ended 3", "key pressed 6", "key released 6"})
            check(events.contains("main: " + e), "input reaches the main thread: " + e);

        Thread pauser = new Thread(EngineGlue::nativeOnPause, "ui");
        pauser.start();
        pauser.join();
        renderer.awaitFrames(3);
        check(BridgeProbe.directorPaused(), "nativeOnPause pauses the director");
        Thread resumer = new Thread(EngineGlue::nativeOnResume, "ui");
        resumer.start();
        resumer.join();
        renderer.awaitFrames(3);
        check(!BridgeProbe.directorPaused(), "nativeOnResume resumes the director");
        events = Arrays.asList(BridgeProbe.events());
        int paused = events.indexOf("main: sound pauseAll");
        int resumed = events.indexOf("main: sound resumeAll");
        check(paused >= 0 && resumed > paused, "the effects pause and resume on the main thread");
        check(events.indexOf("main: sound volume effects 0") == paused + 1
                      && events.indexOf("main: sound volume music 0") == paused + 2,
              "the background step silences effects, then music");
    }

    private void checkExtractorKey() {
        int before = BridgeProbe.lines().length;
        String key = AsyncExtractor.getKeyValue();
        check(BuildSettings.EXTRACTOR_KEY.equals(key), "getKeyValue answers the build's key");
        check(BridgeProbe.lines().length == before, "the key is not logged");
    }

    private void checkEverythingRanOnTheMainThread() {
        for (String line : BridgeProbe.lines()) check(line.startsWith("main: "), "log line off the main thread: " + line);
        for (String e : BridgeProbe.events()) check(e.startsWith("main: "), "event off the main thread: " + e);
    }

    /** Both number queries, through the engine helper's device language. */
    private void checkLanguageLookup() {
        if (!full) {
            int[] ids = BridgeProbe.languageIDs();
            check(ids[0] == 13 && ids[1] == 13, "without the helper's method the language is 13");
            check(BridgeProbe.languageCode().isEmpty(), "without the helper's method the code is empty");
            return;
        }
        Object[][] cases = {{"en", 13}, {"ad", 0}, {"zh", 54}, {"pt", 38}, {"hr", 13}, {"lv", 13}, {"th", 13},
                            {"EN", 13}, {"en_US", 13}, {"", 13}, {" hr", 22}, {"de", 10}, {"px", 39}};
        for (Object[] c : cases) {
            EngineHelper.language = (String) c[0];
            int[] ids = BridgeProbe.languageIDs();
            check(ids[0] == (Integer) c[1] && ids[1] == (Integer) c[1],
                  "language \"" + c[0] + "\" answers " + c[1] + ", got " + ids[0] + " and " + ids[1]);
        }
        EngineHelper.language = "en_US";
        check(BridgeProbe.languageCode().equals("en"), "the two-letter code of en_US is en");
    }

    // ---- helpers ----

    private void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    private void expectCall(Calls.Call c, String classPath, String method, String signature, String argument) {
        boolean same = c.classPath.equals(classPath) && c.method.equals(method) && c.signature.equals(signature)
                && (argument == null ? c.argument == null : argument.equals(c.argument));
        check(same, "expected " + classPath + "." + method + signature + " " + argument + ", got " + c);
        check(c.thread.equals(RENDER_THREAD), "bridge call off the main thread: " + c);
    }

    private static int indexOf(List<Calls.Call> calls, String classPath, String method, int from) {
        for (int i = from; i < calls.size(); ++i)
            if (calls.get(i).classPath.equals(classPath) && calls.get(i).method.equals(method)) return i;
        return -1;
    }

    private static int count(List<Calls.Call> calls, String classPath, String method) {
        int n = 0;
        for (Calls.Call c : calls)
            if (c.classPath.equals(classPath) && (method == null || c.method.equals(method))) ++n;
        return n;
    }

    private static List<Calls.Call> between(List<Calls.Call> calls, String begin, String end) {
        List<Calls.Call> out = new ArrayList<>();
        boolean inside = false;
        for (Calls.Call c : calls) {
            boolean marker = c.method.equals("mark");
            if (marker && begin.equals(c.argument)) inside = true;
            else if (marker && end.equals(c.argument)) inside = false;
            else if (inside) out.add(c);
        }
        return out;
    }

    private static void awaitQuietly(CountDownLatch latch) {
        try {
            latch.await();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private static void removeTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path p : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) Files.deleteIfExists(p);
        }
    }

    /** The surface's renderer: initialises the engine, then draws frames until stopped. */
    private static final class Renderer {
        private final AtomicLong frames = new AtomicLong();
        private volatile boolean running = true;
        private volatile Throwable failure;
        private Thread thread;

        void start() {
            thread = new Thread(() -> {
                try {
                    BridgeProbe.markMainThread();
                    EngineGlue.nativeInit(768, 1024);
                    while (running) {
                        EngineGlue.nativeRender();
                        frames.incrementAndGet();
                        Thread.sleep(1);
                    }
                } catch (Throwable t) {
                    failure = t;
                }
            }, RENDER_THREAD);
            thread.start();
        }

        /** Waits until n more frames have been drawn (queued work posted before is done by then). */
        void awaitFrames(int n) throws InterruptedException {
            long target = frames.get() + n;
            while (frames.get() < target && thread.isAlive()) Thread.sleep(1);
        }

        void stop() throws InterruptedException {
            running = false;
            if (thread != null) thread.join();
        }
    }
}
