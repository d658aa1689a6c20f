// Feeds arbitrary bytes to the settings file reader; what it accepts must write back and read
// again to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/Settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, float> values;
    if (!engine::Settings::parse(text, values)) return 0;
    std::map<std::string, float> again;
    if (!engine::Settings::parse(engine::Settings::serialise(values), again) || again != values) std::abort();
    return 0;
}
