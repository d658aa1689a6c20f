/*
 * Turns the player's language wishes into a table of texts and answers lookups from it.
 * loadStrings resets the shared state, reads English, then lays the first available wished
 * language over it. text and textWith read that table, and a lookup may itself repeat the load
 * while the table is empty. A reference from text holds until the next load clears the tables.
 */
#include "core/Strings.hpp"

#include <cctype>
#include <cstdio>
#include <set>

#include "engine/Files.hpp"
#include "engine/Log.hpp"

using namespace engine;

namespace {
std::map<std::string, std::string> g_strings;
std::string g_language = "en";
std::string g_wishes;
bool g_loaded = false;
// Keys already reported missing. text returns a reference to the copy kept here, so it outlives
// the caller's string, and a set does not move its elements when it grows.
std::set<std::string> g_missing;

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::string fileOf(const std::string& code) { return stringsFile(code); }

// "fr_FR.UTF-8", "fr-FR" or "FR" into "fr"; "" for the C locale and what is not a language.
std::string codeOf(const std::string& wish) {
    std::string code;
    for (char c : wish) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        if (!std::isalpha(static_cast<unsigned char>(c))) return "";
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code == "c" || code == "posix" || code.size() < 2 || code.size() > 3) return "";
    return code;
}

bool readInto(const std::string& code, std::map<std::string, std::string>& into) {
    std::string file = fileOf(code), text, why;
    if (!Files::readFile(Files::assetPath(file), text, 1u << 20, &why)) return false;
    std::vector<int> bad;
    auto strings = parseStrings(text, bad);
    if (strings.empty()) log("pomelune: \"%s\" holds no strings", file.c_str());
    for (auto& [k, v] : strings) into[k] = v;
    for (int line : bad) log("pomelune: \"%s\" line %d is not \"key = text\"; it is left out", file.c_str(), line);
    return true;
}
}  // namespace

std::string stringsFile(const std::string& language) {
    char name[64];
    std::snprintf(name, sizeof name, kStringsFormat, language.c_str());
    return name;
}

std::map<std::string, std::string> parseStrings(const std::string& file, std::vector<int>& badLines) {
    std::map<std::string, std::string> out;
    size_t at = 0;
    // Counts blank and comment lines too, so a reported number matches the line in the file.
    int number = 0;
    while (at < file.size()) {
        size_t nl = file.find('\n', at);
        std::string line = file.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        at = nl == std::string::npos ? file.size() : nl + 1;
        ++number;
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        // Only the first equals sign splits: "a = b = c" gives key "a" and text "b = c". Without
        // one the key is empty, so the line is rejected before eq + 1 is used.
        size_t eq = t.find('=');
        std::string key = eq == std::string::npos ? "" : trim(t.substr(0, eq));
        if (key.empty() || key.find(' ') != std::string::npos) {
            badLines.push_back(number);
            continue;
        }
        out[key] = trim(t.substr(eq + 1));
    }
    return out;
}

std::string loadStrings(const std::string& wishes) {
    g_wishes = wishes;
    g_loaded = true;
    g_strings.clear();
    g_missing.clear();
    g_language = "en";
    if (!readInto("en", g_strings))
        log("pomelune: no English strings (%s): every text shows its key", fileOf("en").c_str());
    size_t at = 0;
    // The end is marked by size() + 1, so an empty last wish still gets its pass and is skipped as
    // no language.
    while (at <= wishes.size()) {
        size_t colon = wishes.find(':', at);
        std::string code = codeOf(wishes.substr(at, colon == std::string::npos ? std::string::npos : colon - at));
        at = colon == std::string::npos ? wishes.size() + 1 : colon + 1;
        if (code.empty()) continue;
        // English is already in, so "en:fr" stops here, while "de:fr" goes on to French when there
        // is no German file.
        if (code == "en") break;
        if (Files::exists(Files::assetPath(fileOf(code))) && readInto(code, g_strings)) {
            g_language = code;
            break;
        }
    }
    log("pomelune: the words are in %s (the system asks for \"%s\")", g_language.c_str(), wishes.c_str());
    return g_language;
}

const std::string& stringsLanguage() { return g_language; }

// An empty table after a load repeats the whole load with the same wishes, as soon as the English
// file exists.
const std::string& text(const std::string& key) {
    // Read late where the files were not there yet at launch (a page still bringing its assets).
    if (g_strings.empty() && g_loaded && Files::exists(Files::assetPath(fileOf("en")))) loadStrings(g_wishes);
    auto it = g_strings.find(key);
    if (it != g_strings.end()) return it->second;
    if (g_missing.insert(key).second) log("pomelune: no text for \"%s\"", key.c_str());
    return *g_missing.find(key);
}

std::string textWith(const std::string& key, std::initializer_list<std::string> values) {
    std::string t = text(key), out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '{' && i + 2 < t.size() && t[i + 2] == '}' && t[i + 1] >= '1' && t[i + 1] <= '9') {
            // "{1}" takes value 0. With one value given, "{2}" stays as written. Filled-in values
            // go straight to the output, so braces inside them are not replaced.
            size_t n = size_t(t[i + 1] - '1');
            if (n < values.size()) {
                out += *(values.begin() + n);
                i += 2;
                continue;
            }
        }
        out += t[i];
    }
    return out;
}

std::string desktopLanguageWishes(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
    auto set = [](const char* v) { return v && *v; };
    const char* locale = set(lcAll) ? lcAll : set(lcMessages) ? lcMessages : set(lang) ? lang : nullptr;
    std::string wishes;
    std::string loc = locale ? locale : "";
    bool cLocale = loc.empty() || loc == "C" || loc == "POSIX" || loc.rfind("C.", 0) == 0;
    // "fr:de" with the locale "en_US.UTF-8" gives "fr:de:en_US.UTF-8"; with "C.UTF-8" the language
    // list is ignored.
    if (set(language) && !cLocale) wishes = std::string(language) + ":";
    return wishes + loc;
}
