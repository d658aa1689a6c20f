/*
 * Writes a tagged debug line to Android's system log, or to the engine's log on other platforms.
 */
#include "app/AndroidLog.hpp"

#if defined(__ANDROID__)
#include <android/log.h>
void androidLogDebug(const char* tag, const char* text) { __android_log_print(ANDROID_LOG_DEBUG, tag, "%s", text); }
#else
#include "engine/Log.hpp"
void androidLogDebug(const char* tag, const char* text) { engine::log("D/%s: %s", tag, text); }
#endif
