// The SVG source step of the art generator: the real sources render at their pictures' sizes with
// the palette's colours, and a source that cannot make its picture stops the build by name.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/artgen/svg_source.hpp"

namespace fs = std::filesystem;

namespace art {
extern std::filesystem::path g_outDir;
}

namespace {

fs::path scratch(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("pomelune-art-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::string svg(int w, int h, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">" + body +
           "</svg>";
}

const char* kPalette = ".rose-1 { color: #ff5a7a; }\n.sky-1 { color: #bfe6ff; }\n";

uint32_t pixel(art::Canvas& c, int x, int y) {
    cairo_surface_flush(c.surface);
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(c.surface) +
                                             y * cairo_image_surface_get_stride(c.surface))[x];
}

TEST(ArtSources, EverySourceOfTheManifestMakesItsPictureAtItsSize) {
    const std::string css = art::readPalette(art::g_artDir);
    ASSERT_FALSE(css.empty());
    ASSERT_FALSE(art::manifest().empty());
    const fs::path out = scratch("out");
    art::g_outDir = out;
    for (const auto& row : art::manifest()) {
        art::Canvas c(row.w, row.h);
        EXPECT_EQ(art::renderSource(art::g_artDir, css, row, c), "") << row.picture;
        art::save(c, row.picture);
        cairo_surface_t* png = cairo_image_surface_create_from_png((out / row.picture).c_str());
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << row.picture;
        EXPECT_EQ(cairo_image_surface_get_width(png), row.w) << row.picture;
        EXPECT_EQ(cairo_image_surface_get_height(png), row.h) << row.picture;
        cairo_surface_destroy(png);
    }
    fs::remove_all(out);
}

TEST(ArtSources, ColoursComeFromThePaletteAndStretchAndCropPlaceTheSource) {
    const fs::path dir = scratch("colours");
    // left half rose, right half sky
    write(dir / "t" / "two.svg",
          svg(40, 20,
              "<rect class=\"rose-1\" fill=\"currentColor\" width=\"20\" height=\"20\"/>"
              "<rect class=\"sky-1\" fill=\"currentColor\" x=\"20\" width=\"20\" height=\"20\"/>"));
    {
        art::Canvas c(40, 20);
        ASSERT_EQ(art::renderSource(dir, kPalette, {"t", "two.png", 40, 20}, c), "");
        EXPECT_EQ(pixel(c, 5, 10), 0xffff5a7au);
        EXPECT_EQ(pixel(c, 35, 10), 0xffbfe6ffu);
    }
    {
        // stretched twice as wide, then the box 40 to 80 taken: all sky
        art::Canvas c(40, 20);
        ASSERT_EQ(art::renderSource(dir, kPalette, {"t", "two.png", 40, 20, 2, 1, 40, 0}, c), "");
        EXPECT_EQ(pixel(c, 1, 10), 0xffbfe6ffu);
        EXPECT_EQ(pixel(c, 38, 10), 0xffbfe6ffu);
    }
    fs::remove_all(dir);
}

// An icon shows another source fitted into its box: the item's ink (not its page) fills the box,
// keeping its proportions, and a missing item is named.
TEST(ArtSources, AnIconShowsItsItemFittedIntoItsBox) {
    const fs::path dir = scratch("fit");
    write(dir / "t" / "icon.svg",
          svg(40, 40, "<rect class=\"sky-1\" fill=\"currentColor\" width=\"40\" height=\"40\"/>"));
    // a 10 x 5 rose bar in the corner of a large page
    write(dir / "t" / "item.svg",
          svg(100, 100, "<rect class=\"rose-1\" fill=\"currentColor\" x=\"80\" y=\"90\" width=\"10\" height=\"5\"/>"));
    art::SvgPicture row{"t", "icon.png", 40, 40, 1, 1, 0, 0, {{"t/item.svg", 20, 20, 20, 20}}};
    art::Canvas c(40, 40);
    ASSERT_EQ(art::renderSource(dir, kPalette, row, c), "");
    // twice as large: 20 x 10 around the middle
    EXPECT_EQ(pixel(c, 11, 20), 0xffff5a7au);
    EXPECT_EQ(pixel(c, 28, 20), 0xffff5a7au);
    EXPECT_EQ(pixel(c, 20, 13), 0xffbfe6ffu);
    EXPECT_EQ(pixel(c, 8, 20), 0xffbfe6ffu);
    row.over[0].source = "t/gone.svg";
    art::Canvas d(40, 40);
    EXPECT_NE(art::renderSource(dir, kPalette, row, d).find("gone.svg"), std::string::npos);
    fs::remove_all(dir);
}

TEST(ArtSources, ASourceThatCannotMakeItsPictureSaysWhichFileAndWhy) {
    const fs::path dir = scratch("faults");
    const struct {
        const char* file;
        std::string text;  // nothing written when empty and `missing`
        bool missing;
        const char* why;
    } cases[] = {
        {"missing.svg", "", true, "cannot be read"},
        {"empty.svg", "", false, "is empty"},
        {"spaces.svg", "  \n", false, "is empty"},
        {"broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\"><rect", false, "does not parse"},
        {"blank.svg", svg(10, 10, "<g id=\"nothing\"/>"), false, "draws nothing"},
        {"typo.svg", svg(10, 10, "<rect class=\"rsoe-1\" fill=\"currentColor\" width=\"10\" height=\"10\"/>"), false,
         "rsoe-1"},
        {"resized.svg", svg(12, 10, "<rect width=\"10\" height=\"10\"/>"), false, "12x10"},
    };
    for (const auto& c : cases) {
        if (!c.missing) write(dir / "t" / c.file, c.text);
        art::Canvas canvas(10, 10);
        const std::string why =
            art::renderSource(dir, kPalette, {"t", fs::path(c.file).replace_extension(".png"), 10, 10}, canvas);
        EXPECT_NE(why.find(c.file), std::string::npos) << c.file << ": " << why;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.file << ": " << why;
    }
    fs::remove_all(dir);
}

// The whole generator on a copy of the sources with one of them emptied: it fails, and says which.
TEST(ArtSources, ABrokenSourceStopsTheGeneratorByName) {
    const fs::path dir = scratch("build");
    fs::copy(art::g_artDir, dir / "art", fs::copy_options::recursive);
    const auto& row = art::manifest().front();
    const fs::path broken = art::sourcePath(dir / "art", row);
    write(broken, "");
    const std::string cmd = std::string(ARTGEN_EXECUTABLE) + " --art '" + (dir / "art").string() + "' '" +
                            (dir / "out").string() + "' > '" + (dir / "log").string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_NE(status, -1);
    EXPECT_NE(WEXITSTATUS(status), 0);
    std::stringstream log;
    log << std::ifstream(dir / "log").rdbuf();
    EXPECT_NE(log.str().find(broken.string() + ": is empty"), std::string::npos) << log.str();
    fs::remove_all(dir);
}

}  // namespace
