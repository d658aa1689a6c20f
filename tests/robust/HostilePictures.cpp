// Pictures that try to hang or swamp the game: a chunk that claims more bytes than the file has,
// a huge size in the header, a FIFO by a picture's name. Each is refused before the decoder sees
// it, said in one log line and drawn as the placeholder; entering the screen simply returns.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameScenes.hpp"
#include "core/SceneFactories.hpp"
#include "engine/PngCheck.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const char* kVictim = "Dressup_Blush_0.png";

// The built blush picture with its bKGD chunk's length set to 62,726: the copy that froze the
// game for good on entering the dress-up.
std::string damagedFixture() {
    return readAll(fs::path(__FILE__).parent_path() / "fixtures" / "Dressup_Blush_0_bkgd_62726.png");
}

uint32_t crc(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// A healthy PNG of this size, encoded by SDL_image.
std::string encodedPicture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 160, 255));
    std::string png(size_t(w) * size_t(h) * 4 + 4096, '\0');
    SDL_RWops* mem = SDL_RWFromMem(png.data(), int(png.size()));
    EXPECT_EQ(IMG_SavePNG_RW(s, mem, 0), 0);
    png.resize(size_t(SDL_RWtell(mem)));
    SDL_RWclose(mem);
    SDL_FreeSurface(s);
    return png;
}

// The picture with its header claiming another size, its CRC made right again: only the size
// gives it away.
std::string claimingSize(std::string png, uint32_t w, uint32_t h) {
    png.replace(16, 8, be32(w) + be32(h));
    png.replace(29, 4, be32(crc(png.substr(12, 17))));
    return png;
}

// The same with 16 bits a channel claimed: the attack's 8192 x 8192 pictures are a few KB so.
std::string sixteenBits(std::string png, uint32_t w, uint32_t h) {
    png = claimingSize(std::move(png), w, h);
    png[24] = 16;
    png.replace(29, 4, be32(crc(png.substr(12, 17))));
    return png;
}

// The size the build drew a picture at.
PngInfo madeSize(const std::string& name) {
    auto budget = pictureBudget();
    auto it = budget->expected.find(name);
    return it == budget->expected.end() ? PngInfo{} : it->second;
}

std::string unsigned8(std::string s, size_t at, unsigned char v) {
    s[at] = char(v);
    return s;
}

}  // namespace

TEST(PictureCheck, EachDamageIsNamedAndASoundPictureGivesItsSize) {
    std::string fixture = damagedFixture();
    ASSERT_EQ(fixture.size(), 1746u);
    // The fixture is an earlier blush picture whose 6-byte bKGD chunk claims 62,726 bytes: with
    // its length put back it is the sound picture it was made from (the CRC covers only the
    // chunk's type and data).
    std::string good = fixture;
    good.replace(33, 4, be32(6));
    std::string small = encodedPicture(8192, 2);
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;  // nullptr: sound
    } cases[] = {
        {"the built picture", good, nullptr},
        {"8192 on a side", small, nullptr},
        {"the bKGD claiming 62,726 bytes", fixture, "chunk bKGD at byte 33 claims 62726 bytes"},
        {"one side over the limit", claimingSize(small, 8193, 2), "too large: 8193 x 2"},
        {"20000 x 20000", claimingSize(small, 20000, 20000), "too large: 20000 x 20000"},
        {"a side of 0", claimingSize(small, 0, 2), "side of 0"},
        {"a flipped bit in the pixels", unsigned8(good, 60, uint8_t(good[60]) ^ 1),
         "chunk IDAT at byte 51 fails its CRC"},
        {"cut short", good.substr(0, good.size() / 2), "claims"},
        {"without its IEND", good.substr(0, good.size() - 12), "ends before its IEND"},
        {"bytes after the IEND", good + "tail", "after the IEND"},
        {"a chunk type of noise", unsigned8(good, 37, 0x07), "not four letters"},
        {"not a PNG", "GIF89a" + good, "not a PNG"},
        {"empty", "", "not a PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PngInfo info;
        std::string why = checkPng(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), &info);
        if (!c.says) {
            EXPECT_EQ(why, "");
            EXPECT_GT(info.width, 0);
        } else {
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
        }
    }
    PngInfo info;
    ASSERT_EQ(checkPng(reinterpret_cast<const unsigned char*>(small.data()), small.size(), &info), "");
    EXPECT_EQ(info.width, 8192);
    EXPECT_EQ(info.height, 2);
}

namespace {

// A folder of links to the built assets with the blush picture replaced.
class OneBadPicture {
public:
    template <class Plant>
    explicit OneBadPicture(Plant plant) {
        static int n = 0;
        dir_ =
            fs::temp_directory_path() / ("pomelune-badpic-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& entry : fs::directory_iterator(POMELUNE_TEST_ASSET_DIR))
            if (entry.path().filename() != kVictim)
                fs::create_symlink(fs::absolute(entry.path()), dir_ / entry.path().filename());
        plant(dir_ / kVictim);
    }
    ~OneBadPicture() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path() const { return dir_.string(); }

private:
    fs::path dir_;
};

void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

}  // namespace

TEST(HostilePictures, TheDressupComesUpWithAPlaceholderAndOneLine) {
    std::string small = encodedPicture(64, 64);
    installPictureBudget();
    const PngInfo made = madeSize(kVictim);
    ASSERT_GT(made.width, 0);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
        const char* says;
    } cases[] = {
        {"the damaged blush", [](const fs::path& p) { write(p, damagedFixture()); }, "claims 62726 bytes"},
        {"8193 wide", [](const fs::path& p) { write(p, encodedPicture(8193, 2)); }, "too large: 8193 x 2"},
        {"20000 x 20000", [&](const fs::path& p) { write(p, claimingSize(small, 20000, 20000)); }, "too large"},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file (a FIFO)"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file (a folder)"},
        {"twice as wide as made and a pixel",
         [&](const fs::path& p) { write(p, encodedPicture(2 * made.width + 1, made.height)); },
         "where the game made it"},
        {"8192 x 8192 at 16 bits", [&](const fs::path& p) { write(p, sixteenBits(small, 8192, 8192)); },
         "too large: 8192 x 8192 where the game made it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneBadPicture folder(c.plant);
        GameHarness::Options o;
        o.pixels = true;
        o.launch = false;
        o.assets = folder.path();
        GameHarness game(o);
        game.launch();
        game.advance(0.1);  // the launch check runs at the second frame
        Blush_Var = 1;      // the blush family's first item is the picture
        game.show(makeDressupScene());
        game.advance(0.5);
        ASSERT_EQ(game.screenName(), "Dressup");
        Texture* t = Director::instance().textures().find(kVictim);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_EQ(game.logCount(std::string("cannot load picture \"") + kVictim + "\""), 1);
        EXPECT_EQ(game.logCount(c.says), 2) << "the launch check and the load each say it once";
    }
}

TEST(HostilePictures, APictureMadeForAnotherScreenDensityStillLoads) {
    installPictureBudget();
    const PngInfo made = madeSize(kVictim);
    OneBadPicture folder([&](const fs::path& p) { write(p, encodedPicture(2 * made.width, 2 * made.height)); });
    GameHarness::Options o;
    o.pixels = true;
    o.assets = folder.path();
    GameHarness game(o);
    Blush_Var = 1;
    game.show(makeDressupScene());
    game.advance(0.5);
    Texture* t = Director::instance().textures().find(kVictim);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->width(), 2 * made.width);
    EXPECT_EQ(game.logCount("cannot load picture"), 0);
}
