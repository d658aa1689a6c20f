// The game's one source of chance: the spa's stamps, the particles' bursts, the grown-ups' gate's
// asks and the order of its digits all draw from it. Seeded once at launch: from --seed to repeat a
// run, otherwise afresh, so a child (or a gate-guessing sibling) never meets the same run twice.
#pragma once
#include <cstdint>
#include <random>

// Seeds the source; the seed it was given stays readable below.
void seedGameRandom(uint32_t seed);
// A seed nobody can guess ahead (the system's entropy, the clock when there is none).
uint32_t freshRandomSeed();
// The seed of the current run.
uint32_t gameRandomSeed();
// The generator itself, for the few who need raw numbers.
std::mt19937& gameRandom();
// A whole number from 0 to n - 1, the same on every standard library for the same seed (no
// distribution object, whose output differs between libraries).
uint32_t randomBelow(uint32_t n);
// The same, but with 31 bits at most, as the old rand() gave.
inline uint32_t random31() { return gameRandom()() & 0x7fffffffu; }
