package com.pomelune.game;

// The video player's completion callback into the game.
public class PomeluneVideo {
    public native void videoPlaybackCompleted();
}
