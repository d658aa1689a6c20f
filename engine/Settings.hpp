// A small key-value store of floats kept in one file of the writable folder.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

class Settings {
public:
    // Reads the file; a missing file is empty, a corrupt one reads as empty with one warning.
    void load(const std::string& path);
    const std::string& path() const { return path_; }
    float getFloat(const std::string& key, float fallback = 0) const;
    void setFloat(const std::string& key, float value);
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // Writes the file atomically; false (with a log line) if it cannot be written.
    bool flush();
    // The file's text for a set of values, and back: one "key=value" a line after the header.
    // Strict without badLines; with it, lines that do not read are noted there and left out.
    static std::string serialise(const std::map<std::string, float>& values);
    static bool parse(const std::string& text, std::map<std::string, float>& out, std::vector<int>* badLines = nullptr);

private:
    std::string path_;
    std::map<std::string, float> values_;
};

}  // namespace engine
