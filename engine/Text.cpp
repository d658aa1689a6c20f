/*
 * Turns UTF-8 strings into placed letters and draws them from font pictures made beforehand.
 * Font::get reads an index and one metrics table per size, and caches a font once at least one
 * size has read. A Label decodes its string, lays it out in the pixels of the largest size, and
 * lays it out afresh whenever the string, height limit or centring changes. Drawing only picks the
 * size to draw from and puts its glyphs at the stored pen places, so zooming never moves a line
 * break. Labels hold a raw pointer into their font's face list, which must stay unchanged while
 * they use it.
 */
#include "engine/Text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/Director.hpp"
#include "engine/Files.hpp"
#include "engine/Log.hpp"

namespace engine {

// The lead byte tells how many bytes follow, and each of those adds six bits: E2 82 AC goes from 2
// to 0x82 to 0x20AC. A broken sequence costs one byte, not its whole supposed length, so good text
// right after it survives; a string cut off after E2 82 ends in two U+FFFD.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    size_t i = 0, n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // -1 marks a byte that cannot start a sequence: a stray continuation byte, or 0xF8 and
        // above.
        int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t code = more == 0 ? c : more == 1 ? (c & 0x1f) : more == 2 ? (c & 0x0f) : (c & 0x07);
        bool ok = more >= 0;
        for (int k = 1; ok && k <= more; ++k) {
            if (i + size_t(k) >= n) {
                ok = false;
                break;
            }
            unsigned char d = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((d >> 6) != 2) ok = false;
            code = (code << 6) | (d & 0x3f);
        }
        // Over-long forms, surrogates and beyond the last code point are not text.
        static const char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // ok has to be tested first, since more may be -1 and would index before kLeast. C0 80
        // decodes to 0, below the 0x80 that two bytes must reach, so it is refused.
        if (ok && (code < kLeast[more] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff)) ok = false;
        if (!ok) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(code);
        i += size_t(more) + 1;
    }
    return out;
}

const FontFace::Glyph* FontFace::find(char32_t c) const {
    auto it = glyphs.find(c);
    return it == glyphs.end() ? nullptr : &it->second;
}

// The left letter fills the high 32 bits, so "AV" and "VA" are separate entries. FontFace::parse
// packs its keys the same way, and the two must change together.
float FontFace::kern(char32_t left, char32_t right) const {
    auto it = kerning.find(uint64_t(left) << 32 | uint64_t(right));
    return it == kerning.end() ? 0.0f : it->second;
}

// Fills a local face and moves it out only at the end, so a failure leaves out as it was. A line
// of unknown kind fails the whole table. The picture name is not part of the table; Font::get sets
// it.
bool FontFace::parse(const std::string& text, FontFace& out, std::string& why) {
    FontFace f;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool head = false;
    long wantGlyphs = -1, wantPairs = -1, pairs = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        bool ok = true;
        if (kind == "font") {
            std::string name;
            ok = bool(words >> name >> f.pixels) && f.pixels > 0;
            head = ok;
        } else if (kind == "line") {
            ok = bool(words >> f.line >> f.ascent >> f.descent) && f.line > 0;
        } else if (kind == "glyph") {
            unsigned code = 0;
            float x, y, w, h;
            Glyph g;
            ok = bool(words >> code >> x >> y >> w >> h >> g.left >> g.top >> g.advance) && w >= 0 && h >= 0;
            g.uv = Rect(x, y, w, h);
            if (ok) f.glyphs[char32_t(code)] = g;
        } else if (kind == "count") {
            // How many letters and pairs the table holds: a table cut short between lines is found.
            ok = bool(words >> wantGlyphs >> wantPairs);
        } else if (kind == "kern") {
            unsigned a = 0, b = 0;
            float v = 0;
            ok = bool(words >> a >> b >> v);
            if (ok) f.kerning[uint64_t(a) << 32 | uint64_t(b)] = v;
            pairs += ok;
        } else {
            ok = false;
        }
        if (!ok || !std::isfinite(f.line)) {
            why = "line " + std::to_string(number) + " is not a metric: \"" + line.substr(0, 60) + "\"";
            return false;
        }
    }
    if (!head || f.line <= 0) {
        why = "it has no \"font\" and \"line\" lines";
        return false;
    }
    // Without a count line wantGlyphs stays -1 and nothing is compared. Letters are counted as
    // distinct codes but pairs as lines read, so a repeated glyph line adds nothing to its total
    // while a repeated kern line does.
    if (wantGlyphs >= 0 && (long(f.glyphs.size()) != wantGlyphs || pairs != wantPairs)) {
        why = "it holds " + std::to_string(f.glyphs.size()) + " letters and " + std::to_string(pairs) +
              " pairs where it says " + std::to_string(wantGlyphs) + " and " + std::to_string(wantPairs);
        return false;
    }
    out = std::move(f);
    return true;
}

namespace {
// Never destroyed: the director clears it in its own reset, which may run at exit.
std::map<std::string, Ptr<Font>>& fontCache() {
    static auto* cache = new std::map<std::string, Ptr<Font>>;
    return *cache;
}
}  // namespace

void Font::clearCache() { fontCache().clear(); }

Font* Font::get(const std::string& name) {
    auto& cache = fontCache();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second.get();
    Ptr<Font> font = make<Font>();
    std::string index, why;
    if (!Files::readFile(Files::assetPath(name + ".txt"), index, 1u << 16, &why)) {
        log("engine: cannot read the font \"%s.txt\" (%s): its text shows nothing", name.c_str(), why.c_str());
    } else {
        std::istringstream words(index);
        std::string kind;
        int size = 0;
        words >> kind;
        while (kind == "sizes" && words >> size) {
            std::string file = name + "_" + std::to_string(size), text;
            FontFace face;
            if (!Files::readFile(Files::assetPath(file + ".txt"), text, 8u << 20, &why) ||
                !FontFace::parse(text, face, why)) {
                log("engine: the font size \"%s.txt\" cannot be read (%s)", file.c_str(), why.c_str());
                // One unreadable size is dropped and the others still serve.
                continue;
            }
            face.picture = file + ".png";
            font->faces_.push_back(std::move(face));
        }
        // faceFor stops at the first size that is large enough, and Label::relayout takes the last
        // as the largest; both rely on this order.
        std::sort(font->faces_.begin(), font->faces_.end(),
                  [](const FontFace& a, const FontFace& b) { return a.pixels < b.pixels; });
        if (font->faces_.empty())
            log("engine: the font \"%s.txt\" lists no size that reads: its text shows nothing", name.c_str());
    }
    // A font that did not read is asked for again next time (a page may still bring its files).
    if (!font->faces_.empty()) cache[name] = font;
    return font.get();
}

// With sizes 32 and 64, 20 pixels gives 32, 40 gives 64, and 100 also gives 64, which is then
// enlarged.
const FontFace* Font::faceFor(float pixels) const {
    for (const FontFace& f : faces_)
        if (float(f.pixels) >= pixels) return &f;
    return faces_.empty() ? nullptr : &faces_.back();
}

// First splits the text into lines, then places each line's letters. Empty text still gives one
// empty line, and "a\n" gives two lines, so the height is at least one line.
TextLayout layoutText(const FontFace& face, const std::u32string& text, float boxWidth, bool centred) {
    TextLayout out;
    auto advance = [&](char32_t c) {
        const FontFace::Glyph* g = face.find(c);
        if (!g) g = face.find(U'?');
        return g ? g->advance : 0.0f;
    };
    auto isSpace = [](char32_t c) { return c == U' ' || c == U'\t'; };
    auto width = [&](const std::u32string& s) {
        float w = 0;
        for (size_t i = 0; i < s.size(); ++i) w += advance(s[i]) + (i ? face.kern(s[i - 1], s[i]) : 0.0f);
        return w;
    };
    // Lines as code points, broken greedily at spaces.
    std::vector<std::u32string> lines;
    std::u32string line;
    // Starts a line with a word; one wider than the box leaves as many letters as fit on each line.
    auto startLine = [&](const std::u32string& word) {
        line.clear();
        for (char32_t c : word) {
            // A line takes its first letter even if that alone is too wide, so each line makes
            // progress. In a box of 100 with letters 40 wide, "abcde" becomes "ab" and "cd", and
            // "e" stays in line for the next word to join.
            if (boxWidth > 0 && !line.empty() && width(line + c) > boxWidth) {
                lines.push_back(line);
                line.clear();
            }
            line.push_back(c);
        }
    };
    size_t i = 0;
    for (;;) {
        if (i == text.size() || text[i] == U'\n') {
            lines.push_back(line);
            line.clear();
            if (i == text.size()) break;
            ++i;
            continue;
        }
        // Spaces are dropped here and one is put back when a word joins a line, so runs of spaces
        // and tabs shrink to a single space and lines never start with one.
        if (isSpace(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !isSpace(text[end]) && text[end] != U'\n') ++end;
        std::u32string word = text.substr(i, end - i);
        i = end;
        if (line.empty()) {
            startLine(word);
        } else if (boxWidth <= 0 || width(line + U' ' + word) <= boxWidth) {
            line += U' ' + word;
        } else {
            lines.push_back(line);
            startLine(word);
        }
    }
    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, width(l));
    out.width = boxWidth > 0 ? boxWidth : widest;
    out.height = face.line * float(lines.size());
    for (size_t n = 0; n < lines.size(); ++n) {
        float w = width(lines[n]);
        out.lineWidths.push_back(w);
        float x = centred ? (out.width - w) / 2 : 0;
        float y = face.line * float(n) + face.ascent + (face.line - face.ascent - face.descent) / 2;
        for (size_t k = 0; k < lines[n].size(); ++k) {
            char32_t c = lines[n][k];
            if (k) x += face.kern(lines[n][k - 1], c);
            if (c != U' ' && c != 0xa0 && c != 0x202f) out.letters.push_back({c, x, y});
            x += advance(c);
        }
    }
    return out;
}

Label* Label::create(const std::string& text, const std::string& font, float size, float width) {
    auto* l = make<Label>();
    l->setAnchorPoint(Vec2(0.5f, 0.5f));
    l->font_ = Font::get(font);
    l->size_ = l->fitted_ = size;
    l->width_ = width;
    // Comes last because it lays the text out, which needs the font, size and width already set.
    l->setString(text);
    return l;
}

void Label::setString(const std::string& text) {
    text_ = text;
    codes_ = decodeUtf8(text);
    relayout();
}

void Label::setMaxHeight(float h) {
    maxHeight_ = h;
    relayout();
}

void Label::setCentred(bool c) {
    centred_ = c;
    relayout();
}

void Label::relayout() {
    layout_ = TextLayout{};
    layoutFace_ = font_ && !font_->faces().empty() ? &font_->faces().back() : nullptr;
    // Starts again from the asked size, so a shorter text grows back after an earlier one had
    // shrunk.
    fitted_ = size_;
    if (!layoutFace_) {
        setContentSize(Size(width_, 0));
        return;
    }
    const FontFace& face = *layoutFace_;
    // A text too tall for its box shrinks a step at a time (never below a quarter of its size).
    for (;;) {
        float scale = fitted_ / float(face.pixels);
        // The box is converted to face pixels, so it widens as the text shrinks and words may move
        // up a line. At size 32 with a 64 pixel face, a width of 200 is 400 face pixels; one step
        // later it is about 425.
        layout_ = layoutText(face, codes_, width_ / scale, centred_);
        // Shrinking stops after at most 23 steps (0.94 to the 23rd is about 0.24), even if the
        // text is still too tall.
        if (maxHeight_ <= 0 || layout_.height * scale <= maxHeight_ || fitted_ <= size_ / 4) break;
        fitted_ *= 0.94f;
    }
    float scale = fitted_ / float(face.pixels);
    setContentSize(Size(width_ > 0 ? width_ : layout_.width * scale, layout_.height * scale));
}

void Label::draw(Renderer& renderer, const Affine& world) {
    if (!layoutFace_ || layout_.letters.empty()) return;
    const float scale = fitted_ / float(layoutFace_->pixels);
    // How many output pixels an em takes on screen: the size to draw from.
    Vec2 o = renderer.toPixels(world.apply({0, 0})), up = renderer.toPixels(world.apply({0, fitted_}));
    // The distance between two mapped points leaves out the label's position and holds under
    // rotation.
    float pixels = std::hypot(up.x - o.x, up.y - o.y);
    const FontFace* face = font_->faceFor(pixels);
    Texture* picture = Director::instance().textures().addImage(face->picture);
    const float height = getContentSize().height;
    // Letters sit at the layout's pen places; each is drawn with its own size's bearings.
    const float k = fitted_ / float(face->pixels);
    Colour4 c = colour_;
    c.a = static_cast<uint8_t>((unsigned(c.a) * getOpacity()) / 255);
    for (const TextLayout::Letter& letter : layout_.letters) {
        const FontFace::Glyph* g = face->find(letter.code);
        if (!g) g = face->find(U'?');
        if (!g || g->uv.size.width <= 0) continue;
        float x0 = letter.x * scale + g->left * k;
        // Layout y runs down from the top but node y runs up, hence the subtraction from the
        // height.
        float yTop = height - (letter.y * scale - g->top * k);
        float w = g->uv.size.width * k, h = g->uv.size.height * k;
        Vec2 corners[4] = {world.apply({x0, yTop - h}), world.apply({x0 + w, yTop - h}), world.apply({x0, yTop}),
                           world.apply({x0 + w, yTop})};
        renderer.drawQuad(picture, g->uv, corners, c, BlendFunc{});
    }
}

}  // namespace engine
