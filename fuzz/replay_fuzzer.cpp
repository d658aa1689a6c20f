// Feeds arbitrary bytes to the replay script reader. Whatever it accepts must keep to the limits
// the player relies on, and must read back the same when written out again; whatever it refuses
// must name a line of the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/Script.hpp"

using host::ScriptCommand;
using Kind = ScriptCommand::Kind;

namespace {
// Seventeen significant digits bring any finite double back exactly, which lets same() compare
// with ==; 0.1 is written as 0.10000000000000001.
std::string number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// One line of script for a command, as a person would write it.
std::string write(const ScriptCommand& c) {
    auto xy = [](float x, float y) { return number(x) + " " + number(y); };
    switch (c.kind) {
        case Kind::Wait: return "wait " + number(c.seconds);
        case Kind::Down: return "down " + std::to_string(c.id) + " " + xy(c.x, c.y);
        case Kind::Move: return "move " + std::to_string(c.id) + " " + xy(c.x, c.y);
        case Kind::Up: return "up " + std::to_string(c.id) + " " + xy(c.x, c.y);
        case Kind::Cancel: return "cancel " + std::to_string(c.id) + " " + xy(c.x, c.y);
        case Kind::Tap: return "tap " + xy(c.x, c.y);
        case Kind::Drag: return "drag " + xy(c.x, c.y) + " " + xy(c.x2, c.y2) + " " + std::to_string(c.steps);
        case Kind::Key: return "key " + std::to_string(c.code);
        case Kind::Background: return "background";
        case Kind::Foreground: return "foreground";
        case Kind::ScaleUp: return "scale-up " + number(c.ratio);
        case Kind::ScaleDown: return "scale-down";
        case Kind::Dump: return "dump";
        case Kind::State: return "state";
        case Kind::Shot: return "shot " + c.path;
    }
    return "?";
}

bool same(const ScriptCommand& a, const ScriptCommand& b) {
    return a.kind == b.kind && a.seconds == b.seconds && a.id == b.id && a.x == b.x && a.y == b.y && a.x2 == b.x2 &&
           a.y2 == b.y2 && a.steps == b.steps && a.code == b.code && a.ratio == b.ratio && a.path == b.path;
}

// The abort is what makes the fuzzer record the input as a failure.
void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "replay fuzzer: %s\n", what);
        std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built with the size, so a zero byte in the input does not end the text early.
    std::string text(reinterpret_cast<const char*>(data), size);
    host::ScriptResult r = host::readScript(text);
    // Starts at 1 because the last line needs no newline: "a\nb" has one newline but two lines.
    long lines = 1;
    for (char ch : text) lines += ch == '\n';
    if (!r.ok()) {
        check(r.commands.empty(), "a refused script still hands out commands");
        check(r.errorLine >= 1 && r.errorLine <= lines, "the bad line's number is not a line of the text");
        return 0;
    }
    std::string again;
    int previous = 0;
    for (const ScriptCommand& c : r.commands) {
        // Strictly rising from 0 means numbering starts at 1 or later and no line yields two
        // commands.
        check(c.line > previous && c.line <= lines, "line numbers do not rise through the text");
        previous = c.line;
        check(std::isfinite(c.seconds) && c.seconds >= 0 && c.seconds <= host::kMaxWaitSeconds, "a wait out of range");
        // Sixty frames a second, with one more allowed for rounding.
        check(host::framesFor(c.seconds) >= 0 && host::framesFor(c.seconds) <= 60 * host::kMaxWaitSeconds + 1,
              "a wait of impossibly many frames");
        // Checked for every kind, so commands without a point must also leave these fields finite
        // and in range.
        for (float v : {c.x, c.y, c.x2, c.y2}) check(std::isfinite(v) && std::fabs(v) <= 1e6f, "a point far off");
        check(c.steps >= 1 && c.steps <= host::kMaxDragSteps, "drag steps out of range");
        check(c.id >= 0 && c.code >= 0, "a negative touch id or key code");
        check(std::isfinite(c.ratio) || c.kind != Kind::ScaleUp, "a ratio that is not a number");
        check(c.kind != Kind::Shot || !c.path.empty(), "a screenshot without a file");
        again += write(c) + "\n";
    }
    host::ScriptResult back = host::readScript(again);
    // Must come before the loop, which indexes back.commands by the size of r.commands; a shorter
    // list aborts here instead of being read past its end.
    check(back.ok() && back.commands.size() == r.commands.size(), "a written-out script does not read back");
    for (size_t i = 0; i < r.commands.size(); ++i)
        check(same(back.commands[i], r.commands[i]), "a command reads back changed");
    return 0;
}
