// Text drawn from pictures: a font's letters rasterised ahead of time at a few pixel sizes, each
// size one picture with a metrics table (places, bearings, advances, kerning). No font engine
// runs while the game plays. A Label lays a string out in a box (kerning, line breaks at spaces,
// each line centred or not) and draws it letter by letter from the size that suits the screen.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Node.hpp"
#include "engine/Renderer.hpp"

namespace engine {

// UTF-8 into code points; a broken sequence becomes U+FFFD, never a crash.
std::u32string decodeUtf8(const std::string& text);

// One rasterised size of a font.
struct FontFace {
    struct Glyph {
        Rect uv;                  // in the picture, pixels, origin top left
        float left = 0, top = 0;  // from the pen on the baseline to the letter's top-left corner
        float advance = 0;
    };
    int pixels = 0;  // the size it was rasterised at
    float line = 0, ascent = 0, descent = 0;
    std::string picture;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<uint64_t, float> kerning;

    const Glyph* find(char32_t c) const;
    float kern(char32_t left, char32_t right) const;
    // Reads a metrics table; false with why (its line) if it is not one.
    static bool parse(const std::string& text, FontFace& out, std::string& why);
};

// A font: its sizes, smallest first, read from "NAME.txt" ("sizes 32 64") and "NAME_SIZE.txt".
class Font : public Ref {
public:
    // The font by name, read once and kept; a font that cannot be read logs one line and has no
    // sizes (its text then shows nothing).
    static Font* get(const std::string& name);
    // Forgets every font read (tests, and the engine's reset).
    static void clearCache();
    const std::vector<FontFace>& faces() const { return faces_; }
    // The smallest size at least this many pixels high, else the largest; null without sizes.
    const FontFace* faceFor(float pixels) const;

    std::vector<FontFace> faces_;
};

// Where the letters of a laid-out text go.
struct TextLayout {
    struct Letter {
        char32_t code = 0;
        float x = 0, y = 0;  // the pen on the baseline, in the face's pixels, y down from the top
    };
    std::vector<Letter> letters;
    std::vector<float> lineWidths;
    float width = 0, height = 0;  // in the face's pixels
};

// Lays text out in a box `boxWidth` pixels wide (0: no limit): breaks lines at spaces (a
// no-break space holds its words together, "\n" always breaks), breaks a word that is wider than
// the box between its letters, and centres each line in the box when asked.
TextLayout layoutText(const FontFace& face, const std::u32string& text, float boxWidth, bool centred);

class Label : public Node {
public:
    // Text in a font, `size` design units high (the font's em), in a box `width` units wide (0: one
    // line as long as it is), centred.
    static Label* create(const std::string& text, const std::string& font, float size, float width = 0);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setColour(Colour4 c) { colour_ = c; }
    Colour4 getColour() const { return colour_; }
    // At most this many units high (0: no limit): a text that would be taller shrinks until it
    // fits, so nothing is cut off.
    void setMaxHeight(float h);
    void setCentred(bool c);
    // The size actually drawn (below the asked one when the box made it shrink).
    float fittedSize() const { return fitted_; }
    // The lines as laid out in design units (for tests and for placing things below the text).
    int lineCount() const { return int(layout_.lineWidths.size()); }

    void draw(Renderer& renderer, const Affine& world) override;
    const char* kind() const override { return "text"; }

private:
    void relayout();
    Ptr<Font> font_;
    std::string text_;
    std::u32string codes_;
    float size_ = 32, width_ = 0, maxHeight_ = 0, fitted_ = 32;
    bool centred_ = true;
    Colour4 colour_;
    TextLayout layout_;  // in the largest face's pixels, scaled to design units by fitted_
    const FontFace* layoutFace_ = nullptr;
};

}  // namespace engine
