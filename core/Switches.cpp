/*
 * Stores on and off as 1 and 0 in the director's settings, and reads a missing or odd value as the
 * caller's default.
 */
#include "core/Switches.hpp"

#include <set>
#include <string>

#include "engine/Director.hpp"
#include "engine/Log.hpp"

using namespace engine;

bool readSwitch(const char* key, bool fallback) {
    Settings& settings = Director::instance().settings();
    if (!settings.has(key)) return fallback;
    float v = settings.getFloat(key, fallback ? 1.0f : 0.0f);
    if (v == 0.0f || v == 1.0f) return v == 1.0f;
    // The settings path is part of the entry, so the same key under another path gets its own
    // line.
    static std::set<std::string> told;
    if (told.insert(std::string(settings.path()) + "\n" + key).second)
        log("pomelune: the setting %s=%g is neither 0 nor 1; it reads as %d", key, double(v), fallback ? 1 : 0);
    return fallback;
}

void keepSwitch(const char* key, bool on) {
    Settings& settings = Director::instance().settings();
    settings.setFloat(key, on ? 1.0f : 0.0f);
    settings.flush();
}
