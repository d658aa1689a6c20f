package com.pomelune.game;

import java.util.ArrayList;
import java.util.List;

// The Java side of the ad and share bridge, as the check program plays it: the game's calls are
// kept in a list; the two squeeze callbacks go into the native library.
public class PomeluneBridge {
    public static final List<String> calls = new ArrayList<>();

    public static void showBanner(int position) { calls.add("showBanner " + position); }
    public static void showFullscreenAd() { calls.add("showFullscreenAd"); }
    public static void shareImage(String path) { calls.add("shareImage " + path); }

    public native void scaleUpView(float ratio);
    public native void scaleDownView();
}
