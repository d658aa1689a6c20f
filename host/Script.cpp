/*
 * Turns script text into a flat list of commands, or into the number of the first bad line and the
 * reason. Each line is split on white space, looked up in a table that fixes its word count,
 * converted by fill and then added by tally to running totals that cap the whole script. Nothing
 * is run here and no state outlives a call. The replay player expands the commands later, so the
 * totals hold only while tally and that expansion agree.
 */
#include "host/Script.hpp"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace host {
namespace {

using Kind = ScriptCommand::Kind;

// A new kind that takes words also needs a case in fill, and one that plays frames or sends
// touches needs a case in tally: their default branches accept an unhandled kind silently.
struct Grammar {
    const char* name;
    Kind kind;
    // Words after the command's name, the name itself not counted. They differ only for drag, 4
    // and 5, as its step count is optional.
    int minArgs, maxArgs;
    const char* usage;
};

// Every command, how many words follow it and how it is written.
const Grammar kGrammar[] = {
    {"wait", Kind::Wait, 1, 1, "wait SECONDS"},
    {"down", Kind::Down, 3, 3, "down ID X Y"},
    {"move", Kind::Move, 3, 3, "move ID X Y"},
    {"up", Kind::Up, 3, 3, "up ID X Y"},
    {"cancel", Kind::Cancel, 3, 3, "cancel ID X Y"},
    {"tap", Kind::Tap, 2, 2, "tap X Y"},
    {"drag", Kind::Drag, 4, 5, "drag X1 Y1 X2 Y2 [STEPS]"},
    {"key", Kind::Key, 1, 1, "key back|CODE"},
    {"background", Kind::Background, 0, 0, "background"},
    {"foreground", Kind::Foreground, 0, 0, "foreground"},
    {"scale-up", Kind::ScaleUp, 1, 1, "scale-up RATIO"},
    {"scale-down", Kind::ScaleDown, 0, 0, "scale-down"},
    {"dump", Kind::Dump, 0, 0, "dump"},
    {"state", Kind::State, 0, 0, "state"},
    {"shot", Kind::Shot, 1, 1, "shot FILE"},
};

// The whole word must be used up, so "12px" fails although strtod reads 12 from it. "nan" and
// "inf" do parse and are refused by the finite test. On failure out keeps its value.
bool toNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    double v = std::strtod(word.c_str(), &end);
    if (errno == ERANGE || end != word.c_str() + word.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// The range is checked while the value is still a long, so the narrowing to int cannot change it.
// On failure out is left alone.
bool toInt(const std::string& word, long lo, long hi, int& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(word.c_str(), &end, 10);
    if (errno == ERANGE || end != word.c_str() + word.size() || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// Fills one command from its words; returns what is wrong, or nothing.
std::string fill(const Grammar& g, const std::vector<std::string>& args, ScriptCommand& c) {
    // An empty string means success, which lets the callers chain coordinates with || and stop at
    // the first bad one, its message kept in e.
    auto coordinate = [&](size_t i, float& out) -> std::string {
        double v = 0;
        if (!toNumber(args[i], v)) return "\"" + args[i] + "\" is not a number";
        // Far outside any screen is a typo, and would overflow the pixel conversion.
        if (std::fabs(v) > 1e6) return "\"" + args[i] + "\" is far outside the screen";
        out = static_cast<float>(v);
        return {};
    };
    std::string e;
    switch (g.kind) {
        case Kind::Wait: {
            double s = 0;
            if (!toNumber(args[0], s)) return "\"" + args[0] + "\" is not a number of seconds";
            if (s < 0) return "a wait cannot be negative";
            // Checked before framesFor sees the value: 3600 s is 216000 frames, well within an
            // int.
            if (s > kMaxWaitSeconds) return "a wait longer than an hour";
            c.seconds = s;
            return {};
        }
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Cancel:
            if (!toInt(args[0], 0, INT_MAX, c.id)) return "the touch id \"" + args[0] + "\" is not a whole number >= 0";
            if (!(e = coordinate(1, c.x)).empty() || !(e = coordinate(2, c.y)).empty()) return e;
            return {};
        case Kind::Tap:
            if (!(e = coordinate(0, c.x)).empty() || !(e = coordinate(1, c.y)).empty()) return e;
            return {};
        case Kind::Drag:
            if (!(e = coordinate(0, c.x)).empty() || !(e = coordinate(1, c.y)).empty() ||
                !(e = coordinate(2, c.x2)).empty() || !(e = coordinate(3, c.y2)).empty())
                return e;
            // Without a fifth word the command keeps its default of 10 steps. Zero is refused
            // because the expansion divides by the step count.
            if (args.size() == 5 && !toInt(args[4], 1, kMaxDragSteps, c.steps))
                return "the steps \"" + args[4] + "\" are not a whole number from 1 to " +
                       std::to_string(kMaxDragSteps);
            return {};
        case Kind::Key:
            if (args[0] == "back") {
                c.code = 6;
                return {};
            }
            if (!toInt(args[0], 0, INT_MAX, c.code))
                return "the key \"" + args[0] + "\" is neither back nor a key code";
            return {};
        case Kind::ScaleUp: {
            double r = 0;
            if (!toNumber(args[0], r)) return "\"" + args[0] + "\" is not a ratio";
            // Any float goes to the game as it is; one too large for a float is a typo.
            if (std::fabs(r) > double(FLT_MAX)) return "the ratio \"" + args[0] + "\" is too large";
            c.ratio = static_cast<float>(r);
            return {};
        }
        case Kind::Shot: c.path = args[0]; return {};
        default: return {};
    }
}

// The touch events and frames one command expands to.
void tally(const ScriptCommand& c, long& touches, long& frames) {
    // Must match ReplayPlayer::expand. A drag of 10 steps is a press, 10 moves and a release, each
    // followed by one frame: 12 touches and 12 frames.
    switch (c.kind) {
        case Kind::Wait: frames += framesFor(c.seconds); break;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Cancel: touches += 1; break;
        case Kind::Tap:
            touches += 2;
            frames += 2;
            break;
        case Kind::Drag:
            touches += c.steps + 2;
            frames += c.steps + 2;
            break;
        case Kind::Key: frames += 1; break;
        default: break;
    }
}

}  // namespace

// Rounds to the nearest frame for lengths of zero or more: 0.01 s gives 1.1, so 1 frame, while
// 0.005 s gives 0.8, so none, and the next command runs before the same frame.
int framesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

ScriptResult readScript(const std::string& text) {
    ScriptResult result;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    long touches = 0, frames = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so the number matches what an
        // editor shows.
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();  // scripts written on Windows
        std::istringstream words(raw);
        std::string name;
        // Reading a word skips leading blanks, so an indented # is a comment too. A # after a
        // command is not: it counts as one more word.
        if (!(words >> name) || name[0] == '#') continue;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);

        const Grammar* g = nullptr;
        for (const Grammar& candidate : kGrammar)
            if (name == candidate.name) g = &candidate;
        // Drops the commands already read, so a failed result carries no half script.
        auto fail = [&](const std::string& why) {
            result.commands.clear();
            result.error = why;
            result.errorLine = lineNo;
            return result;
        };
        if (!g) return fail("unknown command \"" + name + "\"");
        // This has to come before fill, which indexes args without looking at its size.
        if (int(args.size()) < g->minArgs || int(args.size()) > g->maxArgs)
            return fail(std::string("wrong number of words, expected \"") + g->usage + "\"");
        ScriptCommand c;
        c.kind = g->kind;
        c.line = lineNo;
        std::string why = fill(*g, args, c);
        if (!why.empty()) return fail(why + " (\"" + g->usage + "\")");
        tally(c, touches, frames);
        // Testing after each command also keeps the sums small: one line adds at most 10002
        // touches or 216000 frames to a total that was still within its limit.
        if (touches > kMaxScriptTouches)
            return fail("the script adds up to more than " + std::to_string(kMaxScriptTouches) + " touch events");
        if (frames > kMaxScriptFrames)
            return fail("the script adds up to more than " + std::to_string(kMaxScriptFrames) + " frames (" +
                        std::to_string(kMaxScriptFrames / 3600) + " minutes of play)");
        result.commands.push_back(std::move(c));
    }
    return result;
}

}  // namespace host
