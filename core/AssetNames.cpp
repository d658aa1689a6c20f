/*
 * Formats a run of numbered names, both ends included; last below first appends nothing.
 */
#include "core/AssetNames.hpp"

#include <cstdio>

void appendNumbered(std::vector<std::string>& out, const char* fmt, int first, int last) {
    char buf[256];
    for (int i = first; i <= last; ++i) {
        std::snprintf(buf, sizeof buf, fmt, i);
        out.emplace_back(buf);
    }
}
