// The one way into the Android library from a Java thread once it is loaded. When the process
// begins to end (System.exit, or the game's own exit), the gate closes: calls that arrive then are
// dropped, and the end waits for the calls already inside before anything is torn down.
#pragma once

class NativeCall {
public:
    // Enters the library; false (see below) if the process is ending and the call must do nothing.
    NativeCall();
    ~NativeCall();
    NativeCall(const NativeCall&) = delete;
    NativeCall& operator=(const NativeCall&) = delete;
    // True when the call may go ahead.
    explicit operator bool() const { return open_; }

private:
    bool open_ = false;
    bool counted_ = false;
};

// How many calls the gate has dropped since the process began to end.
long droppedNativeCalls();
