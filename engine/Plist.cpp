#include "engine/Plist.hpp"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {
constexpr int kMaxDepth = 64;

bool readValue(const tinyxml2::XMLElement* e, PlistValue& out, int depth) {
    if (depth > kMaxDepth) return false;
    const char* name = e->Name();
    const char* text = e->GetText();
    if (std::strcmp(name, "dict") == 0) {
        out.type = PlistValue::Type::Dict;
        for (const auto* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (std::strcmp(k->Name(), "key") != 0) return false;
            const auto* v = k->NextSiblingElement();
            if (!v) return false;
            PlistValue val;
            if (!readValue(v, val, depth + 1)) return false;
            out.dict[k->GetText() ? k->GetText() : ""] = std::move(val);
            k = v;
        }
        return true;
    }
    if (std::strcmp(name, "array") == 0) {
        out.type = PlistValue::Type::Array;
        for (const auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            PlistValue val;
            if (!readValue(c, val, depth + 1)) return false;
            out.array.push_back(std::move(val));
        }
        return true;
    }
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "data") == 0 || std::strcmp(name, "date") == 0) {
        out.type = PlistValue::Type::String;
        out.str = text ? text : "";
        return true;
    }
    if (std::strcmp(name, "real") == 0 || std::strcmp(name, "integer") == 0) {
        out.type = name[0] == 'r' ? PlistValue::Type::Real : PlistValue::Type::Integer;
        out.num = text ? std::strtod(text, nullptr) : 0;
        if (!std::isfinite(out.num)) out.num = 0;
        return true;
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        out.type = PlistValue::Type::Bool;
        out.num = name[0] == 't' ? 1 : 0;
        return true;
    }
    return false;
}
}  // namespace

const PlistValue* PlistValue::get(const std::string& key) const {
    if (type != Type::Dict) return nullptr;
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

double PlistValue::number(const std::string& key, double fallback) const {
    const PlistValue* v = get(key);
    if (!v) return fallback;
    switch (v->type) {
        case Type::Real:
        case Type::Integer:
        case Type::Bool: return v->num;
        case Type::String: {
            char* end = nullptr;
            double d = std::strtod(v->str.c_str(), &end);
            return (end != v->str.c_str() && std::isfinite(d)) ? d : fallback;
        }
        default: return fallback;
    }
}

bool PlistValue::boolean(const std::string& key, bool fallback) const {
    const PlistValue* v = get(key);
    if (!v) return fallback;
    if (v->type == Type::String) return v->str == "true" || v->str == "1";
    return number(key, fallback ? 1 : 0) != 0;
}

std::string PlistValue::string(const std::string& key, const std::string& fallback) const {
    const PlistValue* v = get(key);
    return v && v->type == Type::String ? v->str : fallback;
}

bool parsePlist(const std::string& text, PlistValue& root) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return false;
    const tinyxml2::XMLElement* top = doc.RootElement();
    if (!top) return false;
    if (std::strcmp(top->Name(), "plist") == 0) top = top->FirstChildElement();
    if (!top) return false;
    PlistValue v;
    if (!readValue(top, v, 0)) return false;
    root = std::move(v);
    return true;
}

}  // namespace engine
