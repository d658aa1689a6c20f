// fontgen FONT OUTDIR NAME SIZE...: writes NAME.txt (the sizes) and rasterises the letters the game's strings can use,
// at each pixel size, into one picture per size (white letters, their coverage as alpha) and a metrics table beside it:
// the line's height, every glyph's place in the picture, its bearings and advance, and the kerning between every pair
// of letters that has one. The game then draws text with no font engine at all, in the browser too.
//
// The kerning of modern fonts sits in their GPOS table (pair adjustments of the "kern" feature),
// not in the old "kern" table FreeType reads, so this reads GPOS pair adjustments itself.
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The letters of English, French and German text, with their punctuation.
std::vector<unsigned> letterSet() {
    std::vector<unsigned> out;
    for (unsigned c = 0x20; c <= 0x7e; ++c) out.push_back(c);
    for (unsigned c = 0xa0; c <= 0xff; ++c) out.push_back(c);
    for (unsigned c :
         {0x152u, 0x153u, 0x178u, 0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201cu, 0x201du, 0x2026u, 0x202fu, 0x20acu})
        out.push_back(c);
    return out;
}

// --- GPOS pair adjustments -----------------------------------------------------------------------
struct Table {
    const unsigned char* p = nullptr;
    size_t n = 0;
    unsigned u16(size_t at) const { return at + 2 <= n ? unsigned(p[at] << 8 | p[at + 1]) : 0; }
    int s16(size_t at) const { return int(int16_t(uint16_t(u16(at)))); }
    size_t u32(size_t at) const { return at + 4 <= n ? size_t(u16(at)) << 16 | u16(at + 2) : 0; }
};

// Index of glyph g in a coverage table, or -1.
int coverageIndex(const Table& t, size_t at, unsigned g) {
    unsigned format = t.u16(at), count = t.u16(at + 2);
    if (format == 1) {
        for (unsigned i = 0; i < count; ++i)
            if (t.u16(at + 4 + 2 * i) == g) return int(i);
    } else if (format == 2) {
        for (unsigned i = 0; i < count; ++i) {
            size_t r = at + 4 + 6 * i;
            if (g >= t.u16(r) && g <= t.u16(r + 2)) return int(t.u16(r + 4) + g - t.u16(r));
        }
    }
    return -1;
}

unsigned glyphClass(const Table& t, size_t at, unsigned g) {
    unsigned format = t.u16(at);
    if (format == 1) {
        unsigned start = t.u16(at + 2), count = t.u16(at + 4);
        return g >= start && g < start + count ? t.u16(at + 6 + 2 * (g - start)) : 0;
    }
    if (format == 2) {
        unsigned count = t.u16(at + 2);
        for (unsigned i = 0; i < count; ++i) {
            size_t r = at + 4 + 6 * i;
            if (g >= t.u16(r) && g <= t.u16(r + 2)) return t.u16(r + 4);
        }
    }
    return 0;
}

int valueSize(unsigned format) { return 2 * __builtin_popcount(format & 0xff); }
// The horizontal advance change in a value record (0 when the record has none).
int xAdvance(const Table& t, size_t record, unsigned format) {
    if (!(format & 0x4)) return 0;
    return t.s16(record + 2 * __builtin_popcount(format & 0x3));
}

// One pair-adjustment subtable: whether it speaks for the pair, and the change.
bool pairValue(const Table& t, size_t at, unsigned left, unsigned right, int& value) {
    unsigned format = t.u16(at);
    int cov = coverageIndex(t, at + t.u16(at + 2), left);
    if (cov < 0) return false;
    unsigned vf1 = t.u16(at + 4), vf2 = t.u16(at + 6);
    int s1 = valueSize(vf1), s2 = valueSize(vf2);
    if (format == 1) {
        if (unsigned(cov) >= t.u16(at + 8)) return false;
        size_t set = at + t.u16(at + 10 + 2 * cov);
        unsigned count = t.u16(set);
        for (unsigned i = 0; i < count; ++i) {
            size_t r = set + 2 + size_t(i) * (2 + s1 + s2);
            if (t.u16(r) == right) {
                value = xAdvance(t, r + 2, vf1);
                return true;
            }
        }
        return false;
    }
    if (format == 2) {
        unsigned c1 = glyphClass(t, at + t.u16(at + 8), left), c2 = glyphClass(t, at + t.u16(at + 10), right);
        unsigned n1 = t.u16(at + 12), n2 = t.u16(at + 14);
        if (c1 >= n1 || c2 >= n2) return false;
        value = xAdvance(t, at + 16 + (size_t(c1) * n2 + c2) * (s1 + s2), vf1);
        return true;
    }
    return false;
}

// The lookups of every "kern" feature, each with its pair-adjustment subtables (extensions opened).
std::vector<std::vector<size_t>> kernLookups(const Table& t) {
    std::set<unsigned> indices;
    size_t features = t.u16(6), lookups = t.u16(8);
    for (unsigned i = 0, n = t.u16(features); i < n; ++i) {
        size_t r = features + 2 + 6 * i;
        if (t.n < r + 4 || std::memcmp(t.p + r, "kern", 4) != 0) continue;
        size_t f = features + t.u16(r + 4);
        for (unsigned k = 0, m = t.u16(f + 2); k < m; ++k) indices.insert(t.u16(f + 4 + 2 * k));
    }
    std::vector<std::vector<size_t>> out;
    for (unsigned index : indices) {
        if (index >= t.u16(lookups)) continue;
        size_t l = lookups + t.u16(lookups + 2 + 2 * index);
        unsigned type = t.u16(l);
        std::vector<size_t> subtables;
        for (unsigned s = 0, n = t.u16(l + 4); s < n; ++s) {
            size_t sub = l + t.u16(l + 6 + 2 * s);
            if (type == 9 && t.u16(sub + 2) == 2)
                subtables.push_back(sub + t.u32(sub + 4));
            else if (type == 2)
                subtables.push_back(sub);
        }
        if (!subtables.empty()) out.push_back(subtables);
    }
    return out;
}

// --- the picture ---------------------------------------------------------------------------------
struct Glyph {
    unsigned code = 0, index = 0;
    int w = 0, h = 0, left = 0, top = 0, x = 0, y = 0;
    double advance = 0;
    std::vector<unsigned char> alpha;
};

bool writeSize(FT_Face face, const Table& gpos, const std::vector<std::vector<size_t>>& lookups,
               const std::string& outDir, const std::string& name, int size) {
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
    std::vector<Glyph> glyphs;
    for (unsigned code : letterSet()) {
        unsigned index = FT_Get_Char_Index(face, code);
        if (!index || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL))
            continue;
        FT_GlyphSlot s = face->glyph;
        Glyph g;
        g.code = code;
        g.index = index;
        g.w = int(s->bitmap.width);
        g.h = int(s->bitmap.rows);
        g.left = s->bitmap_left;
        g.top = s->bitmap_top;
        g.advance = s->advance.x / 64.0;
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) g.alpha.push_back(s->bitmap.buffer[y * s->bitmap.pitch + x]);
        glyphs.push_back(std::move(g));
    }
    // Shelves, tallest first, with a clear pixel around each letter so none bleeds into the next.
    const int width = 1024, pad = 2;
    std::vector<Glyph*> order;
    for (Glyph& g : glyphs) order.push_back(&g);
    std::sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) { return a->h > b->h; });
    int x = pad, y = pad, shelf = 0;
    for (Glyph* g : order) {
        if (x + g->w + pad > width) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        g->x = x;
        g->y = y;
        x += g->w + pad;
        shelf = std::max(shelf, g->h);
    }
    int height = y + shelf + pad;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::memset(data, 0, size_t(stride) * size_t(height));
    for (const Glyph& g : glyphs)
        for (int gy = 0; gy < g.h; ++gy)
            for (int gx = 0; gx < g.w; ++gx) {
                uint32_t a = g.alpha[size_t(gy * g.w + gx)];
                // White, premultiplied: every channel is the coverage.
                reinterpret_cast<uint32_t*>(data + (g.y + gy) * stride)[g.x + gx] = a << 24 | a << 16 | a << 8 | a;
            }
    cairo_surface_mark_dirty(surface);
    std::string base = outDir + "/" + name + "_" + std::to_string(size);
    bool ok = cairo_surface_write_to_png(surface, (base + ".png").c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);

    FILE* f = std::fopen((base + ".txt").c_str(), "w");
    if (!f) return false;
    const double scale = double(size) / face->units_per_EM;
    FT_Size_Metrics& m = face->size->metrics;
    std::fprintf(f, "font %s %d\nline %.2f %.2f %.2f\n", name.c_str(), size, m.height / 64.0, m.ascender / 64.0,
                 -m.descender / 64.0);
    // Counted first, so that the game finds a table cut short.
    std::vector<std::string> kerns;
    for (const Glyph& a : glyphs)
        for (const Glyph& b : glyphs) {
            int total = 0;
            for (const auto& subtables : lookups)
                for (size_t sub : subtables) {
                    int v = 0;
                    if (pairValue(gpos, sub, a.index, b.index, v)) {
                        total += v;
                        break;  // the first subtable that speaks for a pair decides in its lookup
                    }
                }
            double px = total * scale;
            if (lookups.empty() && FT_HAS_KERNING(face)) {  // an older font: the "kern" table
                FT_Vector k{};
                if (FT_Get_Kerning(face, a.index, b.index, FT_KERNING_UNFITTED, &k) == 0) px = k.x / 64.0;
            }
            if (std::fabs(px) >= 0.25) {
                char line[96];
                std::snprintf(line, sizeof line, "kern %u %u %.2f\n", a.code, b.code, px);
                kerns.push_back(line);
            }
        }
    std::fprintf(f, "count %zu %zu\n", glyphs.size(), kerns.size());
    for (const Glyph& g : glyphs)
        std::fprintf(f, "glyph %u %d %d %d %d %d %d %.2f\n", g.code, g.x, g.y, g.w, g.h, g.left, g.top, g.advance);
    for (const std::string& k : kerns) std::fputs(k.c_str(), f);
    int pairs = int(kerns.size());
    ok = std::fclose(f) == 0 && ok;
    std::printf("fontgen: %s at %d px: %zu letters, %d kerning pairs, %dx%d picture\n", name.c_str(), size,
                glyphs.size(), pairs, width, height);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: fontgen FONT OUTDIR NAME SIZE...\n");
        return 2;
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], 0, &face)) {
        std::fprintf(stderr, "fontgen: cannot read the font %s\n", argv[1]);
        return 1;
    }
    FT_ULong length = 0;
    std::vector<unsigned char> bytes;
    if (FT_Load_Sfnt_Table(face, FT_MAKE_TAG('G', 'P', 'O', 'S'), 0, nullptr, &length) == 0 && length > 0) {
        bytes.resize(length);
        FT_Load_Sfnt_Table(face, FT_MAKE_TAG('G', 'P', 'O', 'S'), 0, bytes.data(), &length);
    }
    Table gpos{bytes.data(), bytes.size()};
    auto lookups = bytes.empty() ? std::vector<std::vector<size_t>>() : kernLookups(gpos);
    bool ok = true;
    // The index the game reads first: which sizes there are.
    std::string index = std::string(argv[2]) + "/" + argv[3] + ".txt";
    FILE* sizes = std::fopen(index.c_str(), "w");
    if (!sizes) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", index.c_str());
        return 1;
    }
    std::fputs("sizes", sizes);
    for (int i = 4; i < argc; ++i) std::fprintf(sizes, " %s", argv[i]);
    std::fputs("\n", sizes);
    ok = std::fclose(sizes) == 0;
    for (int i = 4; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size < 6 || size > 256) {
            std::fprintf(stderr, "fontgen: %s is not a pixel size from 6 to 256\n", argv[i]);
            return 2;
        }
        ok = writeSize(face, gpos, lookups, argv[2], argv[3], size) && ok;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok ? 0 : 1;
}
