// The grown-ups' switches kept between launches: the music (the menu's sound button is the same
// switch), the sound effects and the gate itself. Each is a 0-or-1 value in the settings store.
#pragma once

// The settings key of the effects switch: 1 on, 0 off.
inline constexpr const char* kEffectsKey = "effectsOn";

// A switch as the settings hold it. A value the game never writes (7, 0.5) reads as the
// default, with one log line the first time, and the rest of the settings stay as they are.
bool readSwitch(const char* key, bool fallback);
// Keeps a switch for the next launch (written to the file at once).
void keepSwitch(const char* key, bool on);
