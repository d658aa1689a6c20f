/*
 * Keeps one generator and the seed it last got side by side, so a run can be repeated from the
 * seed read back.
 */
#include "core/Random.hpp"

#include <chrono>

namespace {
uint32_t g_seed = 5489u;
std::mt19937 g_random{g_seed};
}  // namespace

void seedGameRandom(uint32_t seed) {
    g_seed = seed;
    g_random.seed(seed);
}

uint32_t freshRandomSeed() {
    try {
        std::random_device device;
        return device();
    } catch (...) {
        return uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

uint32_t gameRandomSeed() { return g_seed; }
std::mt19937& gameRandom() { return g_random; }

uint32_t randomBelow(uint32_t n) {
    if (n <= 1) return 0;
    // Rejection keeps every value equally likely.
    const uint32_t limit = uint32_t(0xffffffffu) - uint32_t(0xffffffffu) % n;
    // For n = 10 the limit is 4294967290; the six draws above would favour 0 to 5.
    uint32_t v;
    do v = g_random();
    while (v >= limit);
    return v % n;
}
