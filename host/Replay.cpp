#include "host/Replay.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "app/GameApp.hpp"
#include "core/GameState.hpp"
#include "engine/Files.hpp"
#include "engine/Log.hpp"
#include "engine/PngCheck.hpp"
#include "platform/Bridge.hpp"

using namespace engine;
using Phase = EventDispatcher::TouchPhase;

namespace host {

void HostInput::touch(Phase phase, int id, Vec2 viewPoint) {
    if (ads && ads->takeTouch(phase, id)) return;
    Director::instance().queueTouch(phase, id, viewPoint);
}

void HostInput::key(int keyCode, bool pressed) {
    if (ads && ads->takeKey(keyCode, pressed)) return;
    if (keyCode < 0) return;  // a desktop key the game has no use for (only an ad hears it)
    Director::instance().queueKey(keyCode, pressed);
}

std::string gameStateText() {
    struct Entry {
        const char* name;
        const int* value;
    };
    // In the order the game lists them.
    const Entry ints[] = {
        {"whichLevel", &whichLevel},
        {"whichCharecter", &whichCharecter},
        {"sound", &sound},
        {"Eyeball_var", &Eyeball_var},
        {"EyeLash_var", &EyeLash_var},
        {"EyeShadow_var", &EyeShadow_var},
        {"Blush_Var", &Blush_Var},
        {"Lips_var", &Lips_var},
        {"Hair_var", &Hair_var},
        {"Earing_var", &Earing_var},
        {"necklash_var", &necklash_var},
        {"Eyebrow_var", &Eyebrow_var},
        {"Bag_var", &Bag_var},
        {"Dress_var", &Dress_var},
        {"Glass_var", &Glass_var},
        {"Shooes_var", &Shooes_var},
        {"Hajib_var", &Hajib_var},
        {"Mask_var", &Mask_var},
        {"Tika_var", &Tika_var},
        {"Bindi_var", &Bindi_var},
        {"Mike_var", &Mike_var},
        {"Nosering_var", &Nosering_var},
    };
    std::string out;
    for (size_t i = 0; i < 3; ++i) out += std::string(ints[i].name) + " " + std::to_string(*ints[i].value) + "\n";
    out += std::string("isIphone5 ") + (isIphone5 ? "1" : "0") + "\n";
    for (size_t i = 3; i < sizeof ints / sizeof ints[0]; ++i)
        out += std::string(ints[i].name) + " " + std::to_string(*ints[i].value) + "\n";
    return out;
}

Vec2 designToViewPixels(Vec2 design) {
    // The whole screen's design size, even while the running scene is squeezed by a banner: the
    // finger lands where the player sees it, the engine does the rest.
    View* v = Director::instance().getOpenGLView();
    return v ? v->designToView(design) : Vec2(design.x, 1024 - design.y);
}

ReplayPlayer::ReplayPlayer(const std::vector<ScriptCommand>& commands, HostInput& input, std::FILE* out)
    : input_(input), out_(out) {
    for (const ScriptCommand& c : commands) expand(c);
}

void ReplayPlayer::expand(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    using Op = Step::Op;
    auto touch = [&](Phase phase, int id, Vec2 p) {
        Step s;
        s.op = Op::Touch;
        s.phase = phase;
        s.id = id;
        s.point = p;
        s.line = c.line;
        steps_.push_back(s);
    };
    auto frames = [&](int n) {
        Step s;
        s.op = Op::Frames;
        s.frames = n;
        s.line = c.line;
        steps_.push_back(s);
    };
    auto simple = [&](Op op) {
        Step s;
        s.op = op;
        s.line = c.line;
        s.ratio = c.ratio;
        s.path = c.path;
        steps_.push_back(s);
    };
    switch (c.kind) {
        case K::Wait: frames(framesFor(c.seconds)); break;
        case K::Down: touch(Phase::Began, c.id, Vec2(c.x, c.y)); break;
        case K::Move: touch(Phase::Moved, c.id, Vec2(c.x, c.y)); break;
        case K::Up: touch(Phase::Ended, c.id, Vec2(c.x, c.y)); break;
        case K::Cancel: touch(Phase::Cancelled, c.id, Vec2(c.x, c.y)); break;
        case K::Tap:
            // Down, a frame, up, and a frame so the release has landed before the next line.
            touch(Phase::Began, 0, Vec2(c.x, c.y));
            frames(1);
            touch(Phase::Ended, 0, Vec2(c.x, c.y));
            frames(1);
            break;
        case K::Drag:
            touch(Phase::Began, 0, Vec2(c.x, c.y));
            frames(1);
            for (int i = 1; i <= c.steps; ++i) {
                float t = float(i) / float(c.steps);
                touch(Phase::Moved, 0, Vec2(c.x + (c.x2 - c.x) * t, c.y + (c.y2 - c.y) * t));
                frames(1);
            }
            touch(Phase::Ended, 0, Vec2(c.x2, c.y2));
            frames(1);
            break;
        case K::Key: {
            // A key pressed and released, then a frame to deliver them.
            Step s;
            s.op = Op::Key;
            s.id = c.code;
            s.pressed = true;
            s.line = c.line;
            steps_.push_back(s);
            s.pressed = false;
            steps_.push_back(s);
            frames(1);
            break;
        }
        case K::Background: simple(Op::Background); break;
        case K::Foreground: simple(Op::Foreground); break;
        case K::ScaleUp: simple(Op::ScaleUp); break;
        case K::ScaleDown: simple(Op::ScaleDown); break;
        case K::Dump: simple(Op::Dump); break;
        case K::State: simple(Op::State); break;
        case K::Shot: simple(Op::Shot); break;
    }
}

std::string writeShot(const std::string& path) {
    View* v = Director::instance().getOpenGLView();
    if (!v) return "there is no screen";
    // Only a file takes a picture: a device, a FIFO or a folder of that name is left as it is.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return "the name is taken by something not a file";
    // Written beside it under a name of its own, read back, and only a whole picture is renamed
    // into place: a full disk leaves the earlier file as it was and nothing else behind.
    std::string tmp;
    int fd = Files::createTemporary(path, tmp);
    if (fd < 0) return std::string("cannot make a file beside it (") + std::strerror(errno) + ")";
    ::close(fd);
    std::string why;
    if (!v->saveScreenshot(tmp)) {
        why = "the picture could not be saved";
    } else if (std::string wrong = checkPngFile(tmp); !wrong.empty()) {
        why = "what was written reads back " + wrong;
    } else if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        why = std::string("cannot rename it into place (") + std::strerror(errno) + ")";
    }
    if (!why.empty()) ::unlink(tmp.c_str());
    return why;
}

void ReplayPlayer::run(const Step& s) {
    using Op = Step::Op;
    Director& d = Director::instance();
    switch (s.op) {
        case Op::Touch: input_.touch(s.phase, s.id, designToViewPixels(s.point)); break;
        case Op::Key: input_.key(s.id, s.pressed); break;
        case Op::Frames: framesLeft_ = s.frames; break;
        case Op::Background:
            if (auto* app = Application::getInstance()) app->applicationDidEnterBackground();
            break;
        case Op::Foreground:
            if (auto* app = Application::getInstance()) app->applicationWillEnterForeground();
            break;
        case Op::ScaleUp:
        case Op::ScaleDown: {
            // As the Java side does: from its own thread, onto the main-thread queue. Joined at
            // once, so the call lands at the next frame start every time.
            float ratio = s.ratio;
            bool up = s.op == Op::ScaleUp;
            auto post = [ratio, up] {
                if (up)
                    postScaleUpView(ratio);
                else
                    postScaleDownView();
            };
#ifdef __EMSCRIPTEN__
            post();  // a page has one thread: the queue is the same
#else
            std::thread java(post);
            java.join();
#endif
            break;
        }
        case Op::Dump: {
            std::string tree = dumpTree(d.getRunningScene());
            std::fwrite(tree.data(), 1, tree.size(), out_);
            std::fflush(out_);
            break;
        }
        case Op::State: {
            std::string text = gameStateText();
            std::fwrite(text.data(), 1, text.size(), out_);
            std::fflush(out_);
            break;
        }
        case Op::Shot: {
            std::string why = writeShot(s.path);
            if (!why.empty()) {
                std::fprintf(stderr, "pomelune: line %d: the screenshot \"%s\" was not written whole: %s\n", s.line,
                             s.path.c_str(), why.c_str());
                failed_ = true;
            }
            break;
        }
    }
}

bool ReplayPlayer::beforeFrame() {
    while (framesLeft_ == 0 && next_ < steps_.size()) run(steps_[next_++]);
    if (framesLeft_ == 0) return false;
    --framesLeft_;
    return true;
}

}  // namespace host
