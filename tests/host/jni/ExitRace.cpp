// The Android library at the process's end: eight threads call the squeeze callbacks as an ad
// layer does, another pumps frames as the render thread does, and then the process exits under
// them (or the game ends itself from inside a frame). Run without arguments it plays that end a
// number of times, each in a child process of its own, and fails if any child dies of it or
// does not end (under the sanitizers, of any report).
#include <jni.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.hpp"
#include "engine/Engine.hpp"
#include "host/JniGate.hpp"

extern "C" {
jint JNI_OnLoad(JavaVM* vm, void*);
void Java_com_pomelune_game_PomeluneBridge_scaleUpView(JNIEnv*, jobject, jfloat ratio);
void Java_com_pomelune_game_PomeluneBridge_scaleDownView(JNIEnv*, jobject);
}
extern char** environ;

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A VM with just enough of JNI for the load hook: the bridge class is not found, so the game's
// bridge calls are log lines.
JNINativeInterface_ g_envFunctions{};
JNIEnv g_env{};
JNIInvokeInterface_ g_vmFunctions{};
JavaVM g_vm{};

void makeVm() {
    g_envFunctions.FindClass = [](JNIEnv*, const char*) -> jclass { return nullptr; };
    g_envFunctions.ExceptionCheck = [](JNIEnv*) -> jboolean { return JNI_FALSE; };
    g_env.functions = &g_envFunctions;
    g_vmFunctions.GetEnv = [](JavaVM*, void** env, jint) -> jint {
        *env = &g_env;
        return JNI_OK;
    };
    g_vmFunctions.AttachCurrentThread = [](JavaVM*, void** env, void*) -> jint {
        *env = &g_env;
        return JNI_OK;
    };
    g_vm.functions = &g_vmFunctions;
}

[[noreturn]] void child(const std::string& assets, const std::string& data, int round) {
    makeVm();
    if (JNI_OnLoad(&g_vm, nullptr) != JNI_VERSION_1_6) std::_Exit(3);
    {
        NativeCall call;  // the activity's launch, as any call from Java
        Files::setAssetFolder(assets);
        Files::setWritableFolder(data);
        Director& d = Director::instance();
        d.settings().load(Files::writablePath() + "settings.ini");
        d.setOpenGLView(View::createHeadless("pomelune", 768, 1024, false));
        auto* app = static_cast<GameApp*>(Application::getInstance());
        app->initGLContextAttrs();
        app->applicationDidFinishLaunching();
    }
    // Even rounds end from outside (System.exit on another thread); odd ones from inside a frame,
    // as the main menu's back key ends the game.
    long endAt = 5 + round * 3;
    bool fromInside = round % 2 == 1;
    std::atomic<long> frames{0};
    std::thread render([&frames, endAt, fromInside] {
        for (;;) {
            NativeCall call;
            if (!call) continue;  // the end has begun: spin until the process is gone
            Director::instance().mainLoop(1.0 / 60.0);
            if (frames.fetch_add(1) + 1 == endAt && fromInside) std::exit(0);
        }
    });
    std::vector<std::thread> adLayer;
    for (int t = 0; t < 8; ++t)
        adLayer.emplace_back([t] {
            for (long i = 0;; ++i) {
                if ((i + t) % 2 == 0)
                    Java_com_pomelune_game_PomeluneBridge_scaleUpView(&g_env, nullptr, 0.8f + 0.01f * float(t));
                else
                    Java_com_pomelune_game_PomeluneBridge_scaleDownView(&g_env, nullptr);
                if (i % 64 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    // Some frames with the callbacks landing, then the end, at a different moment each round.
    while (frames.load() < endAt || fromInside) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::exit(0);  // System.exit: the threads are still running
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = POMELUNE_TEST_ASSETS;
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0) child(argv[2], argv[3], std::atoi(argv[4]));
    int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    fs::path base = fs::temp_directory_path() / ("pomelune-exit-race-" + std::to_string(::getpid()));
    int failed = 0;
    for (int round = 0; round < rounds; ++round) {
        fs::path data = base / std::to_string(round);
        fs::create_directories(data);
        std::string r = std::to_string(round), self = "/proc/self/exe", flag = "--child", dir = data.string();
        std::vector<char*> args{self.data(), flag.data(), assets.data(), dir.data(), r.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, args.data(), environ) != 0) {
            std::perror("posix_spawn");
            return 1;
        }
        // An end that does not come within a minute is a hang, and a failure like any other.
        int status = 0;
        bool hung = false;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                hung = true;
                ::kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        bool ok = !hung && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok) {
            ++failed;
            if (hung)
                std::printf("round %d: the process did not end\n", round);
            else if (WIFSIGNALED(status))
                std::printf("round %d: the process died of signal %d at its end\n", round, WTERMSIG(status));
            else
                std::printf("round %d: the process ended with status %d\n", round, WEXITSTATUS(status));
        }
    }
    fs::remove_all(base);
    std::printf("exit race: %d of %d ends failed\n", failed, rounds);
    return failed == 0 ? 0 : 1;
}
