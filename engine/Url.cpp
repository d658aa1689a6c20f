/*
 * Builds the encoded text byte by byte, so a UTF-8 character of several bytes becomes several
 * "%XX" groups.
 */
#include "engine/Url.hpp"

#include <cstring>

namespace engine {

std::string percentEncode(const std::string& text, const char* alsoPlain) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        // strchr also finds the closing zero of alsoPlain, so a zero byte must be ruled out first.
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~' || (c != 0 && std::strchr(alsoPlain, c) != nullptr);
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

}  // namespace engine
