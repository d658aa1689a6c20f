import com.pomelune.game.PomeluneBridge;
import com.pomelune.game.PomeluneVideo;

// Loads the Android library into a JVM, calls its entry points as the activity and the ad layer
// do (from their own threads), and checks that the game heard them on its main thread.
public class JniCheck {
    static native void launch(String assets, String data);
    static native void pumpFrames(int n);
    static native int pendingCalls();
    static native float storedRatio();
    static native float sceneScaleY();
    static native boolean hasApplication();
    static native void gameShowsBanner();
    static native void gameShowsFullscreenAd();
    static native void gameShares(String path);

    static int failures = 0;

    static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures++;
    }

    static boolean near(float a, float b) { return Math.abs(a - b) < 0.005f; }

    static void fromAnotherThread(Runnable r) throws InterruptedException {
        Thread t = new Thread(r, "ad-layer");
        t.start();
        t.join();
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        check(hasApplicationAfterLoad(args[1]), "the load hook made the application");
        launch(args[2], args[3]);
        pumpFrames(2);
        check(near(storedRatio(), 1.0f), "a launch stores 1.0 as the ad scale");

        PomeluneBridge ads = new PomeluneBridge();
        fromAnotherThread(() -> ads.scaleUpView(0.8f));
        check(pendingCalls() == 1, "scaleUpView waits in the main-thread queue");
        check(near(storedRatio(), 1.0f), "nothing changes before the next frame");
        pumpFrames(40);
        check(near(storedRatio(), 0.8f), "scaleUpView stored 0.8, got " + storedRatio());
        check(near(sceneScaleY(), 0.8f), "the running scene squeezed to 0.8, got " + sceneScaleY());

        fromAnotherThread(() -> ads.scaleDownView());
        check(near(sceneScaleY(), 0.8f), "scaleDownView waits for the main thread too");
        pumpFrames(40);
        check(near(sceneScaleY(), 1.0f), "scaleDownView restored the full height, got " + sceneScaleY());
        check(near(storedRatio(), 0.8f), "scaleDownView keeps the stored ratio");

        new PomeluneVideo().videoPlaybackCompleted();
        pumpFrames(1);
        check(near(sceneScaleY(), 1.0f), "the video completion changes nothing");

        gameShowsBanner();
        gameShowsFullscreenAd();
        gameShares("/data/pomelune/ScreenShot.png");
        check(PomeluneBridge.calls.equals(java.util.Arrays.asList(
                  "showBanner 0", "showFullscreenAd", "shareImage /data/pomelune/ScreenShot.png")),
              "the game's bridge calls reached Java: " + PomeluneBridge.calls);

        System.out.println(failures == 0 ? "JNI check passed" : failures + " JNI check(s) failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    // The test hooks come second, so the application must already be there from the product's
    // own load hook.
    static boolean hasApplicationAfterLoad(String hooks) {
        System.load(hooks);
        return hasApplication();
    }
}
