/*
 * Formats a line and passes it to one process-wide sink; without a sink nothing is formatted, and
 * text beyond 2047 characters is cut off.
 */
#include "engine/Trace.hpp"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {
std::function<void(const std::string&)> g_trace;
}

void setTraceSink(std::function<void(const std::string&)> sink) { g_trace = std::move(sink); }
bool tracing() { return static_cast<bool>(g_trace); }

void trace(const char* format, ...) {
    if (!g_trace) return;
    char buf[2048];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    g_trace(buf);
}

}  // namespace engine
