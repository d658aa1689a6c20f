#include "engine/Plist.hpp"

// The parser reports a malformed document through this hook instead of throwing, so the reader
// builds the same with and without exceptions (the browser build has none).
#define RAPIDXML_NO_EXCEPTIONS
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <rapidxml.hpp>
#include <vector>

namespace {
// Where a parse error jumps back to; the document being read lives in the frame that set it.
thread_local std::jmp_buf* g_parseFailed = nullptr;
}  // namespace

namespace rapidxml {
void parse_error_handler(const char*, void*) {
    if (g_parseFailed) std::longjmp(*g_parseFailed, 1);
    std::abort();
}
}  // namespace rapidxml

namespace engine {
namespace {
constexpr int kMaxDepth = 64;
// The parser descends one call per element level: deeper text is refused before it starts.
constexpr int kMaxNesting = 256;

using Element = rapidxml::xml_node<char>;

// How deeply the text's elements nest, read the way the parser will read them (comments, CDATA,
// declarations and quoted attribute values cannot open or close an element); past the limit the
// count stops.
int nesting(const std::string& t) {
    int depth = 0, deepest = 0;
    size_t i = 0, n = t.size();
    auto skipPast = [&](const char* end) {
        size_t at = t.find(end, i);
        i = at == std::string::npos ? n : at + std::strlen(end);
    };
    while (i < n) {
        if (t[i] != '<') {
            ++i;
            continue;
        }
        if (t.compare(i, 4, "<!--") == 0) {
            skipPast("-->");
        } else if (t.compare(i, 9, "<![CDATA[") == 0) {
            skipPast("]]>");
        } else if (t.compare(i, 2, "<?") == 0) {
            skipPast("?>");
        } else if (t.compare(i, 2, "<!") == 0) {
            skipPast(">");
        } else if (t.compare(i, 2, "</") == 0) {
            --depth;
            skipPast(">");
        } else {
            // An opening tag: to its '>' outside quotes; "/>" closes it at once.
            char quote = 0;
            bool selfClosing = false;
            for (++i; i < n; ++i) {
                char c = t[i];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    selfClosing = t[i - 1] == '/';
                    ++i;
                    break;
                }
            }
            if (!selfClosing && ++depth > deepest) deepest = depth;
            if (deepest > kMaxNesting) return deepest;
        }
    }
    return deepest;
}

bool named(const Element* e, const char* name) { return std::strcmp(e->name(), name) == 0; }

bool readValue(const Element* e, PlistValue& out, int depth) {
    if (depth > kMaxDepth) return false;
    const char* text = e->value();
    if (named(e, "dict")) {
        out.type = PlistValue::Type::Dict;
        for (const Element* k = e->first_node(); k; k = k->next_sibling()) {
            if (!named(k, "key")) return false;
            const Element* v = k->next_sibling();
            if (!v) return false;
            PlistValue val;
            if (!readValue(v, val, depth + 1)) return false;
            out.dict[k->value()] = std::move(val);
            k = v;
        }
        return true;
    }
    if (named(e, "array")) {
        out.type = PlistValue::Type::Array;
        for (const Element* c = e->first_node(); c; c = c->next_sibling()) {
            PlistValue val;
            if (!readValue(c, val, depth + 1)) return false;
            out.array.push_back(std::move(val));
        }
        return true;
    }
    if (named(e, "string") || named(e, "data") || named(e, "date")) {
        out.type = PlistValue::Type::String;
        out.str = text;
        return true;
    }
    if (named(e, "real") || named(e, "integer")) {
        out.type = e->name()[0] == 'r' ? PlistValue::Type::Real : PlistValue::Type::Integer;
        out.num = std::strtod(text, nullptr);
        if (!std::isfinite(out.num)) out.num = 0;
        return true;
    }
    if (named(e, "true") || named(e, "false")) {
        out.type = PlistValue::Type::Bool;
        out.num = e->name()[0] == 't' ? 1 : 0;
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
    if (nesting(text) > kMaxNesting) return false;
    // The parser writes into its buffer, which must end in a zero.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    rapidxml::xml_document<char> doc;
    std::jmp_buf failed;
    g_parseFailed = &failed;
    if (setjmp(failed) != 0) {
        g_parseFailed = nullptr;
        return false;
    }
    // Elements only (their text is their value), closing tags checked against their opening ones.
    doc.parse<rapidxml::parse_no_data_nodes | rapidxml::parse_validate_closing_tags>(buffer.data());
    g_parseFailed = nullptr;
    const Element* top = doc.first_node();
    if (!top) return false;
    if (named(top, "plist")) top = top->first_node();
    if (!top) return false;
    PlistValue v;
    if (!readValue(top, v, 0)) return false;
    root = std::move(v);
    return true;
}

}  // namespace engine
