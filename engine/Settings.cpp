#include "engine/Settings.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Files.hpp"
#include "engine/Log.hpp"

namespace engine {
namespace {
constexpr size_t kMaxFile = 1u << 20;
constexpr size_t kMaxKey = 256;
const char kHeader[] = "# pomelune settings 1";
}  // namespace

std::string Settings::serialise(const std::map<std::string, float>& values) {
    std::string out = std::string(kHeader) + "\n";
    char buf[64];
    for (const auto& [k, v] : values) {
        if (!std::isfinite(v)) continue;  // not a number the file could give back
        std::snprintf(buf, sizeof buf, "%.9g", double(v));
        out += k + "=" + buf + "\n";
    }
    return out;
}

namespace {
// A key the file can give back: one line's worth before its "=", no control character.
bool keyFits(const std::string& key) {
    if (key.empty() || key.size() > kMaxKey) return false;
    for (char ch : key)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == '=') return false;
    return true;
}
}  // namespace

bool Settings::parse(const std::string& text, std::map<std::string, float>& out, std::vector<int>* badLines) {
    std::map<std::string, float> values;
    size_t at = 0;
    bool first = true;
    int number = 0;
    // Strict, or (given badLines) a line that does not read is noted and left out.
    auto bad = [&] {
        if (badLines) badLines->push_back(number);
        return badLines != nullptr;
    };
    while (at < text.size()) {
        ++number;
        size_t nl = text.find('\n', at);
        std::string line = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        at = nl == std::string::npos ? text.size() : nl + 1;
        if (first) {
            first = false;
            if (line != kHeader) return false;
            continue;
        }
        if (line.empty()) continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            if (bad()) continue;
            return false;
        }
        std::string key = line.substr(0, eq), num = line.substr(eq + 1);
        if (!keyFits(key)) {
            if (bad()) continue;
            return false;
        }
        char* end = nullptr;
        double d = std::strtod(num.c_str(), &end);
        // Up to the largest float as written back ("3.40282347e+38" is a hair above it and still
        // rounds to it); beyond that a float would be infinite.
        if (num.empty() || *end != '\0' || !std::isfinite(d) || std::fabs(d) > 3.4028235677973366e38) {
            if (bad()) continue;
            return false;
        }
        values[key] = static_cast<float>(d);
    }
    if (first) return false;  // an empty file is not ours
    out = std::move(values);
    return true;
}

void Settings::load(const std::string& path) {
    path_ = path;
    values_.clear();
    if (!Files::exists(path)) return;
    std::string text, why;
    if (!Files::readFile(path, text, kMaxFile, &why)) {
        log("engine: settings file \"%s\" cannot be read (%s); starting from empty settings", path.c_str(),
            why.c_str());
        return;
    }
    // A line that does not read costs only its own value (which then takes its default); the
    // rest of the file stays. A file without our first line is not ours at all.
    std::vector<int> bad;
    if (!parse(text, values_, &bad)) {
        values_.clear();
        log("engine: settings file \"%s\" is not valid; starting from empty settings", path.c_str());
        return;
    }
    for (int line : bad)
        log("engine: settings file \"%s\" line %d is not \"key=number\"; that setting takes its default", path.c_str(),
            line);
}

float Settings::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Settings::setFloat(const std::string& key, float value) {
    if (!keyFits(key)) return;  // the file could not give it back, and would lose the others with it
    values_[key] = value;
}

bool Settings::flush() {
    if (path_.empty()) return false;
    // The host has said once that nothing is kept; every later save would only repeat it.
    if (Files::savingDisabled()) return false;
    if (!Files::writeFileAtomically(path_, serialise(values_))) {
        log("engine: cannot write settings file \"%s\"", path_.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
