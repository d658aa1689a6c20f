#include "host/StopSignals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace host {
namespace {

int g_pipe[2] = {-1, -1};

// Nothing but a write: the frame loop does the work.
void onStop(int signal) {
    int saved = errno;
    unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe already holds an end request; this one is not needed.
    [[maybe_unused]] ssize_t n = ::write(g_pipe[1], &number, 1);
    errno = saved;
}

constexpr int kStopSignals[] = {SIGTERM, SIGINT};

}  // namespace

bool catchStopSignals() {
    if (g_pipe[0] >= 0) return true;
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return false;
    }
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kStopSignals) ::sigaction(s, &action, nullptr);
    return true;
}

int stopSignalArrived() {
    if (g_pipe[0] < 0) return 0;
    unsigned char number = 0;
    int got = 0;
    while (::read(g_pipe[0], &number, 1) == 1) got = number;
    return got;
}

void releaseStopSignals() {
    if (g_pipe[0] < 0) return;
    for (int s : kStopSignals) std::signal(s, SIG_DFL);
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

}  // namespace host
