// The Android system log, or a stand-in that writes to the engine's log elsewhere.
#pragma once

void androidLogDebug(const char* tag, const char* text);
