/*
 * Turns the command line into an Options value and words the help text and the error messages that
 * go with it. parseOptions walks the arguments once from left to right and stops at the first one
 * it can't accept, so a result with a non-empty error holds only the settings read up to that
 * point. Callers therefore look at error before they use options. Apart from that, one separate
 * check decides whether the data folder has to pass as private before it is used.
 */
#include "host/Options.hpp"

#include <cstdlib>

#include "engine/Files.hpp"

namespace host {
namespace {

// Splits at the first x or X and reads both halves as plain decimal numbers: "768x1024" splits at
// index 3 and gives w = 768, h = 1024. A second x lands in the height's text and fails there as a
// non-digit. The outputs are written before the range is checked, and w before h is looked at, so
// after a false return they may hold rejected numbers.
bool parseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find_first_of("xX");
    // Both sides need at least one character, so "x600" and "800x" end here.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](const std::string& s, int& out) {
        // Digits only rules out signs, spaces and decimal points, which atoi would accept or
        // silently cut off. Five characters at most keeps the value at 99999 or less, so atoi
        // can't overflow before the range check.
        if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::atoi(s.c_str());
        return out >= 16 && out <= 16384;
    };
    return number(text.substr(0, x), w) && number(text.substr(x + 1), h);
}

}  // namespace

// The text is written out by hand and nothing ties it to parseOptions: a new option, default or
// limit has to be changed in both places.
std::string usageText() {
    return "Usage: pomelune [OPTIONS]\n"
           "A makeover game for small children.\n"
           "\n"
           "  --size WxH         window size in pixels (default: portrait, fitted to the screen;\n"
           "                     768x1024 with --headless)\n"
           "  --fullscreen       fill the screen (F11 or Alt+Enter toggles it; the portrait\n"
           "                     picture keeps its shape, with bars beside it)\n"
           "  --headless         no window: draw in memory (needs --replay)\n"
           "  --renderer NAME    sdl (default), software or gles2 (OpenGL ES 2; headless too,\n"
           "                     through SDL's offscreen driver)\n"
           "  --redraws MODE     with SDL's software renderer: changed (default: only where\n"
           "                     the frame changed is drawn and shown), direct (every frame\n"
           "                     drawn whole as it comes), whole (every frame drawn whole\n"
           "                     the way changed draws it) or parts (as changed, but never\n"
           "                     whole however much changed); all give the same pixels\n"
           "  --draw-every N     with --headless, draw the screen every N frames as a window\n"
           "                     does every frame (without it only a shot draws)\n"
           "  --replay FILE      play a script of timed input (see below)\n"
           "  --assets DIR       the asset folder (default: assets/ next to the program,\n"
           "                     ../share/pomelune/assets, then the build's asset folder)\n"
           "  --data-dir DIR     where settings and the shared picture are written\n"
           "                     (default: $XDG_DATA_HOME/pomelune or ~/.local/share/pomelune;\n"
           "                     with neither set, pomelune in the temporary folder if it is\n"
           "                     ours and private, else nothing is saved)\n"
           "  --pictures-dir DIR where the camera button saves looks, under Pomelune/\n"
           "                     (default: XDG_PICTURES_DIR, else ~/Pictures)\n"
           "  --ads off|sim      no ads, or simulated ones to try the ad bridge (default: off);\n"
           "                     a simulated full-screen ad closes on a tap or any key\n"
           "  --parent-gate on|off  the grown-ups' gate before the store link and share\n"
           "                     (default: on; the setting parentGate=0 also turns it off)\n"
           "  --trace            print one line for each call that leaves the game\n"
           "  --seed N           the seed of every chance the game takes (0 to 4294967295),\n"
           "                     to repeat a run (default: a fresh one at each launch)\n"
           "  --quit-after-first-frame  in a window: show the first frame, print \"first frame\n"
           "                     shown\" and quit (to time the start-up)\n"
           "  --draw-nothing     in a window: after the first frame, play on (the loop, the\n"
           "                     game, its sound) but draw and show nothing, to measure what\n"
           "                     the game costs besides drawing\n"
           "  --publisher NAME   whose games the menu's store link lists\n"
           "  --store-web URL    web search the store link opens, NAME appended\n"
           "  --opener PROGRAM   what opens links and shared pictures (default: xdg-open;\n"
           "                     with --headless nothing opens unless this is given)\n"
           "  --help, --version\n"
           "\n"
           "Replay commands, one a line (X Y in design units, origin bottom left):\n"
           "  wait S | down|move|up|cancel ID X Y | tap X Y | drag X1 Y1 X2 Y2 [STEPS]\n"
           "  key back|CODE | background | foreground | scale-up R | scale-down\n"
           "  dump | state | shot FILE | # comment\n"
           "Under --headless the program exits when the script ends; in a window play goes on.\n";
}

// The arguments come without the program's name, since the very first one is already read as an
// option. When an option is repeated the last one wins, as each simply overwrites its field.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves the outer loop's index past it,
        // so it isn't read as an option itself. Whatever follows is taken, even if it begins with
        // dashes: "--replay --trace" gives a replay file named "--trace" and leaves tracing off.
        // On false the error is already set and the caller only has to return.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                out.error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Reading goes on after this, so a bad option later on the line still yields an error
            // along with help.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--quit-after-first-frame") {
            o.quitAfterFirstFrame = true;
        } else if (a == "--draw-nothing") {
            o.drawNothing = true;
        } else if (a == "--redraws") {
            if (!value(v)) return out;
            if (v == "direct") {
                o.redraws = Options::Redraws::Direct;
            } else if (v == "changed") {
                o.redraws = Options::Redraws::Changed;
            } else if (v == "whole") {
                o.redraws = Options::Redraws::Whole;
            } else if (v == "parts") {
                o.redraws = Options::Redraws::Parts;
            } else {
                out.error = "--redraws is direct, changed, whole or parts, not \"" + v + "\"";
                return out;
            }
        } else if (a == "--draw-every") {
            if (!value(v)) return out;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            // A character left at end means trailing text, as in "12a". A number too big for long
            // comes back as the largest long and fails the upper limit, which also makes the cast
            // to int below lossless.
            if (v.empty() || *end || n < 1 || n > 1000000) {
                out.error = "--draw-every wants a number of frames (1 or more), not \"" + v + "\"";
                return out;
            }
            o.drawEvery = int(n);
        } else if (a == "--seed") {
            if (!value(v)) return out;
            char* end = nullptr;
            unsigned long long n = std::strtoull(v.c_str(), &end, 10);
            // The first character must be a digit because strtoull accepts a minus sign and wraps
            // the result: with 64 bits, "-18446744073709551615" would come out as 1 and pass the
            // range check. Overflow returns the largest value, which is over the limit.
            if (v.empty() || v[0] < '0' || v[0] > '9' || *end || n > 0xffffffffull) {
                out.error = "--seed wants a whole number from 0 to 4294967295, not \"" + v + "\"";
                return out;
            }
            // Kept apart from the seed because 0 is a valid seed and can't stand for "none given".
            o.seedGiven = true;
            o.seed = uint32_t(n);
        } else if (a == "--size") {
            if (!value(v)) return out;
            if (!parseSize(v, o.width, o.height)) {
                out.error = "--size wants WIDTHxHEIGHT in pixels (16 to 16384), not \"" + v + "\"";
                return out;
            }
        } else if (a == "--ads") {
            if (!value(v)) return out;
            if (v == "off") {
                o.ads = Options::Ads::Off;
            } else if (v == "sim") {
                o.ads = Options::Ads::Simulated;
            } else {
                out.error = "--ads is off or sim, not \"" + v + "\"";
                return out;
            }
        } else if (a == "--parent-gate") {
            if (!value(v)) return out;
            if (v != "on" && v != "off") {
                out.error = "--parent-gate is on or off, not \"" + v + "\"";
                return out;
            }
            o.parentGate = v == "on";
        } else if (a == "--pictures-dir") {
            if (!value(o.picturesDir)) return out;
        } else if (a == "--renderer") {
            if (!value(v)) return out;
            // Records that the option was used at all, so an explicit "sdl" can be told from the
            // default of the same name.
            o.rendererChosen = true;
            if (v == "sdl") {
                o.renderer = Options::Drawing::Sdl;
            } else if (v == "software") {
                o.renderer = Options::Drawing::Software;
            } else if (v == "gles2") {
                o.renderer = Options::Drawing::Gles2;
            } else {
                out.error = "--renderer is sdl, software or gles2, not \"" + v + "\"";
                return out;
            }
        } else if (a == "--assets") {
            // Folder, file and program names are stored as given; nothing here looks at whether
            // they exist.
            if (!value(o.assets)) return out;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return out;
        } else if (a == "--replay") {
            if (!value(o.replay)) return out;
        } else if (a == "--opener") {
            if (!value(o.opener)) return out;
        } else if (a == "--publisher") {
            if (!value(o.publisher)) return out;
        } else if (a == "--store-web") {
            if (!value(o.storeWeb)) return out;
        } else {
            out.error = "unknown option \"" + a + "\" (try --help)";
            return out;
        }
    }
    // Checked after the loop so that --headless and --replay may come in either order. An empty
    // replay name counts as none, and asking for help or the version lifts the requirement.
    if (!o.help && !o.version && o.headless && o.replay.empty())
        out.error = "--headless needs --replay FILE (nothing else could play the game)";
    return out;
}

// Returns the reason the folder can't be used, or an empty string when there is no objection.
std::string sharedDataFolderProblem(const std::string& folder, const char* xdgDataHome, const char* home) {
    // The folder counts as shared only when neither variable can supply a place. XDG_DATA_HOME
    // must be an absolute path to count, so "data" is treated like unset, while any non-empty home
    // will do.
    bool shared = !(xdgDataHome && *xdgDataHome == '/') && !(home && *home);
    std::string why;
    // The order matters: with a usable variable the folder isn't examined at all, and
    // privateFolder is asked only about the shared case.
    if (!shared || engine::Files::privateFolder(folder, why)) return {};
    return why;
}

}  // namespace host
