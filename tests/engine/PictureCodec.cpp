// The picture codecs: each reads back exactly what it and the others wrote, straight alpha and all,
// and says why when a file is not a picture.
#include <fstream>

#include "engine/PictureCodecs.hpp"
#include "tests/engine/Fixture.hpp"

namespace enginetest {
namespace {

std::vector<const PictureCodec*> codecs() {
    std::vector<const PictureCodec*> all;
#if POMELUNE_HAVE_SDL_IMAGE
    all.push_back(&sdlImageCodec());
#endif
#if POMELUNE_HAVE_STB
    all.push_back(&stbCodec());
#endif
    return all;
}

// Every alpha level over a spread of colours, odd sizes so that rows are not word-aligned.
Image testPicture() {
    Image im(37, 19);
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x) {
            uint8_t* p = im.at(x, y);
            p[0] = uint8_t(x * 7), p[1] = uint8_t(y * 13), p[2] = uint8_t(255 - x * 3), p[3] = uint8_t(x * 19 + y);
        }
    return im;
}

class PictureCodecTest : public EngineTest {};

TEST_F(PictureCodecTest, EachReadsBackWhatAnyOtherWrote) {
    ASSERT_FALSE(codecs().empty());
    Image in = testPicture();
    for (const PictureCodec* writer : codecs()) {
        std::string png, why;
        ASSERT_TRUE(writer->encodePng(in, png, why)) << writer->name() << ": " << why;
        fs::path file = writable / (std::string(writer->name()) + ".png");
        ASSERT_TRUE(Files::writeFileAtomically(file.string(), png));
        int w = 0, h = 0;
        EXPECT_TRUE(pngSize(file.string(), w, h));
        EXPECT_EQ(w, 37);
        EXPECT_EQ(h, 19);
        for (const PictureCodec* reader : codecs()) {
            Image out;
            ASSERT_TRUE(reader->decode(file.string(), out, why)) << reader->name() << ": " << why;
            EXPECT_EQ(out.width, in.width);
            EXPECT_EQ(out.height, in.height);
            EXPECT_TRUE(out.pixels == in.pixels) << writer->name() << " written, " << reader->name() << " read";
        }
    }
}

TEST_F(PictureCodecTest, NoPictureSaysWhy) {
    std::ofstream(writable / "notes.png") << "not a picture at all";
    for (const PictureCodec* c : codecs())
        for (fs::path file : {writable / "notes.png", writable / "absent.png"}) {
            Image out;
            std::string why;
            EXPECT_FALSE(c->decode(file.string(), out, why)) << c->name() << " " << file;
            EXPECT_FALSE(why.empty()) << c->name();
        }
}

}  // namespace
}  // namespace enginetest
