// printf-style developer log with a replaceable sink.
#pragma once
#include <functional>
#include <string>

namespace engine {

// Writes one line (no trailing newline needed) to the current sink.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes a line as it is.
void logLine(const std::string& line);

// Where lines go: stderr by default. Tests install a sink that keeps them.
using LogSink = std::function<void(const std::string&)>;
void setLogSink(LogSink sink);
// Sends lines to standard output instead of standard error.
void logToStdout(bool on);

}  // namespace engine
