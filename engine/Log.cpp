/*
 * Formats a message into one string and hands it to the installed sink, or without one writes it
 * with a newline to stderr or stdout and flushes.
 */
#include "engine/Log.hpp"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
LogSink g_sink;
bool g_stdout = false;
}  // namespace

void logLine(const std::string& line) {
    if (g_sink) {
        g_sink(line);
        return;
    }
    std::FILE* f = g_stdout ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    std::fflush(f);
}

void log(const char* format, ...) {
    char small[512];
    va_list ap;
    va_start(ap, format);
    // The first vsnprintf uses up ap, so a second pass needs its own copy.
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(small, sizeof small, format, ap);
    va_end(ap);
    std::string line;
    if (n < 0) {
        line = format;
    } else if (static_cast<size_t>(n) < sizeof small) {
        line.assign(small, static_cast<size_t>(n));
    } else {
        // n leaves out the terminator: a message of exactly 512 characters does not fit small and
        // takes 513 bytes here.
        std::vector<char> big(static_cast<size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, copy);
        line.assign(big.data(), static_cast<size_t>(n));
    }
    va_end(copy);
    logLine(line);
}

void setLogSink(LogSink sink) { g_sink = std::move(sink); }
void logToStdout(bool on) { g_stdout = on; }

}  // namespace engine
