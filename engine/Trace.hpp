// One line for each call that leaves the game (audio, scene changes, URLs, the bridge), when on.
#pragma once
#include <functional>
#include <string>

namespace engine {

void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Where trace lines go; none (the default) switches tracing off.
void setTraceSink(std::function<void(const std::string&)> sink);
bool tracing();

}  // namespace engine
