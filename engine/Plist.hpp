// A reader for XML property lists (particle definitions and sprite-sheet frame lists).
#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

struct PlistValue {
    enum class Type { None, Dict, Array, String, Real, Integer, Bool };
    Type type = Type::None;
    std::map<std::string, PlistValue> dict;
    std::vector<PlistValue> array;
    std::string str;
    double num = 0;

    bool isDict() const { return type == Type::Dict; }
    const PlistValue* get(const std::string& key) const;
    // A number by key (reals, integers, booleans and numeric strings); the default otherwise.
    double number(const std::string& key, double fallback = 0) const;
    bool boolean(const std::string& key, bool fallback = false) const;
    std::string string(const std::string& key, const std::string& fallback = "") const;
};

// Parses plist XML text. False (and root untouched) when the text is not a property list.
bool parsePlist(const std::string& text, PlistValue& root);

}  // namespace engine
