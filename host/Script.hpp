// The replay script: timed input for QA runs, demos and black-box tests, one command a line.
// Reading a script is a pure function (text in, commands or the first bad line out), so it can be
// fuzzed and tested on its own; running it is the replay player's business.
#pragma once
#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    enum class Kind {
        Wait,    // seconds
        Down,    // id, x, y
        Move,    // id, x, y
        Up,      // id, x, y
        Cancel,  // id, x, y
        Tap,     // x, y
        Drag,    // x, y, x2, y2, steps
        Key,     // code (back is 6)
        Background,
        Foreground,
        ScaleUp,  // ratio
        ScaleDown,
        Dump,
        State,
        Shot,  // path
    };
    Kind kind = Kind::Wait;
    int line = 0;  // 1-based, for messages
    double seconds = 0;
    int id = 0;
    float x = 0, y = 0, x2 = 0, y2 = 0;
    int steps = 10;
    int code = 0;
    float ratio = 1;
    std::string path;
};

struct ScriptResult {
    std::vector<ScriptCommand> commands;
    // Empty when the whole script reads; else the first bad line's number and what is wrong.
    std::string error;
    int errorLine = 0;
    bool ok() const { return error.empty(); }
};

// The longest single wait and the most drag steps a line may ask for (a typo like "wait 1e9" is
// an error, not a run that never ends).
constexpr double kMaxWaitSeconds = 3600;
constexpr int kMaxDragSteps = 10000;
// What the whole script may add up to once expanded: touch events (a tap is two, a drag its steps
// and two) and frames played (waits, and the frames taps, drags and keys take). Every script we
// ship stays a hundred times below; a script beyond is refused at the line that crosses.
constexpr long kMaxScriptTouches = 100000;
constexpr long kMaxScriptFrames = 60L * 60 * 60 * 5;  // five hours of play

ScriptResult readScript(const std::string& text);

// How many 1/60 s frames a wait of this length plays.
int framesFor(double seconds);

}  // namespace host
