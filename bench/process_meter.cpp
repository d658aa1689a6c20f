// Measures whole processes for the benchmarks of the player's path: how long a program takes
// from its start until it prints a line, and how much of a core it uses while it sits.
//
//   process_meter start --ready TEXT -- PROGRAM ARGS...
//       prints "ms=T": from just before the program is started until a line of its standard
//       output contains TEXT; the program is then left to end (it is stopped after 10 s).
//   process_meter cpu --ready TEXT --settle S --seconds S -- PROGRAM ARGS...
//       waits for a line containing TEXT, then S seconds more, then prints the program's CPU time
//       over the next S seconds as a share of one core, and its resident size, as
//       "cpu_percent=P rss_mib=M", and stops it (SIGTERM).
//   process_meter peak --ready TEXT [--nth N] -- PROGRAM ARGS...
//       waits for the Nth line (default the first) containing TEXT (a replay's last line, say), then prints the most the
//       program was ever resident, and what it is now, as "peak_rss_mib=P rss_mib=M", and stops it.
// Standard output of the program is read all the time, so it never waits on a full pipe.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: process_meter start --ready TEXT [--stamps] -- PROGRAM ARGS...\n"
                 "       process_meter cpu --ready TEXT --settle S --seconds S -- PROGRAM ARGS...\n"
                 "       process_meter peak --ready TEXT [--nth N] -- PROGRAM ARGS...\n");
    std::exit(2);
}

struct Child {
    pid_t pid = -1;
    int out = -1;  // the read end of its standard output
};

Child spawn(char** argv) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(1);
    Child c;
    c.pid = fork();
    if (c.pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execvp(argv[0], argv);
        std::fprintf(stderr, "process_meter: cannot start %s\n", argv[0]);
        _exit(127);
    }
    close(fds[1]);
    c.out = fds[0];
    return c;
}

bool stamps = false;
Clock::time_point started;

// Reads lines until one contains the text; false when the output ends or the time runs out.
bool waitForLine(int fd, const std::string& text, double seconds, std::string& pending) {
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    char buf[4096];
    for (;;) {
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            bool hit = pending.substr(0, nl).find(text) != std::string::npos;
            if (stamps)
                std::fprintf(stderr, "%8.2f ms  %s\n",
                             std::chrono::duration<double, std::milli>(Clock::now() - started).count(),
                             pending.substr(0, nl).c_str());
            pending.erase(0, nl + 1);
            if (hit) return true;
        }
        int left = int(std::chrono::duration<double, std::milli>(end - Clock::now()).count());
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, left) <= 0) return false;
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        pending.append(buf, size_t(n));
    }
}

// Keeps reading (and dropping) the program's output until it ends.
std::thread drain(int fd) {
    return std::thread([fd] {
        char buf[4096];
        while (read(fd, buf, sizeof buf) > 0) {
        }
    });
}

// User and system time of the process, all its threads, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = all.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) stime = std::atof(field.c_str());
    }
    return (utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// A size line of /proc/PID/status ("VmRSS", the resident size now; "VmHWM", the most ever), in MiB.
double statusMiB(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::atof(line.c_str() + key.size() + 1) / 1024.0;
    return 0;
}
double rssMiB(pid_t pid) { return statusMiB(pid, "VmRSS"); }

void stop(Child& c, double graceSeconds) {
    auto end = Clock::now() + std::chrono::duration<double>(graceSeconds);
    int status = 0;
    while (Clock::now() < end) {
        if (waitpid(c.pid, &status, WNOHANG) == c.pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(c.pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(c.pid, &status, WNOHANG) == c.pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(c.pid, SIGKILL);
    waitpid(c.pid, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) usage();
    std::string mode = argv[1], ready;
    double settle = 2, seconds = 20;
    int nth = 1;
    int i = 2;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        std::string a = argv[i];
        if (a == "--stamps") {
            stamps = true;
            continue;
        }
        if (i + 1 >= argc) usage();
        if (a == "--ready")
            ready = argv[++i];
        else if (a == "--settle")
            settle = std::atof(argv[++i]);
        else if (a == "--seconds")
            seconds = std::atof(argv[++i]);
        else if (a == "--nth")
            nth = std::max(1, std::atoi(argv[++i]));
        else
            usage();
    }
    if (i + 1 >= argc || ready.empty() || (mode != "start" && mode != "cpu" && mode != "peak")) usage();
    char** program = argv + i + 1;
    signal(SIGPIPE, SIG_IGN);

    std::string pending;
    auto t0 = Clock::now();
    started = t0;
    Child c = spawn(program);
    bool seen = true;
    for (int k = 0; k < nth && seen; ++k) seen = waitForLine(c.out, ready, 600, pending);
    auto t1 = Clock::now();
    std::thread reader = drain(c.out);
    if (!seen) {
        std::fprintf(stderr, "process_meter: \"%s\" never printed \"%s\"\n", program[0], ready.c_str());
        stop(c, 0);
        reader.join();
        return 1;
    }
    if (mode == "start") {
        std::printf("ms=%.2f\n", std::chrono::duration<double, std::milli>(t1 - t0).count());
        stop(c, 10);
    } else if (mode == "peak") {
        std::printf("peak_rss_mib=%.1f rss_mib=%.1f\n", statusMiB(c.pid, "VmHWM"), rssMiB(c.pid));
        stop(c, 0);
    } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
        double before = cpuSeconds(c.pid);
        auto w0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        double after = cpuSeconds(c.pid);
        double wall = std::chrono::duration<double>(Clock::now() - w0).count();
        double rss = rssMiB(c.pid);
        std::printf("cpu_percent=%.1f rss_mib=%.1f\n", 100.0 * (after - before) / wall, rss);
        stop(c, 0);
    }
    reader.join();
    close(c.out);
    return 0;
}
