/*
 * Keeps one configuration object, made on first use and shared by its callers, and percent-encodes
 * text for URLs.
 */
#include "app/GameConfig.hpp"

GameConfig& gameConfig() {
    static GameConfig config;
    return config;
}

std::string urlEncode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Unsigned, so that bytes from 0x80 up index hex correctly: 0xC3 becomes %C3.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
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
