#include "host/StopSignals.hpp"

#include <atomic>
#include <csignal>

namespace host {
namespace {

// The signal that asked for the end, 0 before one did. A lock-free atomic is safe to set from a
// handler, and reading it costs the frame loop no system call.
std::atomic<int> g_stop{0};
bool g_caught = false;
static_assert(std::atomic<int>::is_always_lock_free);

// Nothing but a store: the frame loop does the work.
void onStop(int signal) { g_stop.store(signal, std::memory_order_relaxed); }

constexpr int kStopSignals[] = {SIGTERM, SIGINT};

}  // namespace

bool catchStopSignals() {
    if (g_caught) return true;
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kStopSignals)
        if (::sigaction(s, &action, nullptr) != 0) return false;
    g_caught = true;
    return true;
}

int stopSignalArrived() { return g_caught ? g_stop.exchange(0, std::memory_order_relaxed) : 0; }

void releaseStopSignals() {
    if (!g_caught) return;
    for (int s : kStopSignals) std::signal(s, SIG_DFL);
    g_stop.store(0, std::memory_order_relaxed);
    g_caught = false;
}

}  // namespace host
