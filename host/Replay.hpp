// Playing a replay script, and the input path every touch and key takes on the desktop (a shown
// full-screen ad gets first say).
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Director.hpp"
#include "host/Script.hpp"

class AdInput;

namespace host {

// Where the host's touches (view pixels) and keys go: to the simulated full-screen ad while it
// shows, else queued for the game's next frame. Negative key codes are desktop keys that only a
// shown ad hears.
class HostInput {
public:
    AdInput* ads = nullptr;
    void touch(engine::EventDispatcher::TouchPhase phase, int id, engine::Vec2 viewPoint);
    void key(int keyCode, bool pressed);
};

// One `name value` line for every variable of the shared game state.
std::string gameStateText();

// A design point of the whole screen (origin bottom left) in view pixels, as a real touch comes.
engine::Vec2 designToViewPixels(engine::Vec2 design);

// The `shot` command: a PNG of the screen at `path`, put in place only when it reads back whole.
// Returns what went wrong, or an empty string.
std::string writeShot(const std::string& path);

class ReplayPlayer {
public:
    ReplayPlayer(const std::vector<ScriptCommand>& commands, HostInput& input, std::FILE* out);
    // Runs every command due before the next frame. True: play one 1/60 s frame now; false: the
    // script is over.
    bool beforeFrame();
    // A command that could not do its work (a screenshot not written).
    bool failed() const { return failed_; }

private:
    struct Step {
        enum class Op { Touch, Key, Frames, Background, Foreground, ScaleUp, ScaleDown, Dump, State, Shot };
        Op op = Op::Frames;
        engine::EventDispatcher::TouchPhase phase = engine::EventDispatcher::TouchPhase::Began;
        int id = 0;
        engine::Vec2 point;
        bool pressed = false;
        int frames = 0;
        float ratio = 1;
        std::string path;
        int line = 0;
    };
    void expand(const ScriptCommand& c);
    void run(const Step& s);

    std::vector<Step> steps_;
    size_t next_ = 0;
    int framesLeft_ = 0;
    HostInput& input_;
    std::FILE* out_;
    bool failed_ = false;
};

}  // namespace host
