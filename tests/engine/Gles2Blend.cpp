// OpenGL ES 2 blends the colour with exactly the factors the game states (the software renderer
// can only pick the nearest of its few modes); the alpha keeps what a straight-alpha picture
// covers, so a render texture drawn later shows the same as through the software renderer.
#if POMELUNE_HAVE_GLES2
#include <gtest/gtest.h>

#include "engine/gles2/Gles2Backend.hpp"

namespace enginetest {
namespace {

using engine::BlendFunc;
using engine::Gles2Backend;
namespace gl = engine::gl;

TEST(Gles2Blend, ColourFactorsAreTheStatedOnesAndAlphaKeepsCoverage) {
    struct Case {
        BlendFunc blend;
        GLenum srcAlpha, dstAlpha;
    } cases[] = {
        {{gl::kSrcAlpha, gl::kOneMinusSrcAlpha}, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},  // a picture over another
        {{gl::kSrcAlpha, gl::kOne}, GL_ZERO, GL_ONE},                              // a glow adds light only
        {{gl::kDstColor, gl::kZero}, GL_ZERO, GL_ONE},                             // a stamp multiplies
        {{gl::kOne, gl::kZero}, GL_ONE, GL_ZERO},                                  // a copy
        {{gl::kOne, gl::kOneMinusSrcAlpha}, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},       // premultiplied pictures
    };
    for (const Case& c : cases) {
        Gles2Backend::Factors f = Gles2Backend::factorsFor(c.blend);
        EXPECT_EQ(f.srcRgb, GLenum(c.blend.src)) << std::hex << c.blend.src << "," << c.blend.dst;
        EXPECT_EQ(f.dstRgb, GLenum(c.blend.dst)) << std::hex << c.blend.src << "," << c.blend.dst;
        EXPECT_EQ(f.srcAlpha, c.srcAlpha) << std::hex << c.blend.src << "," << c.blend.dst;
        EXPECT_EQ(f.dstAlpha, c.dstAlpha) << std::hex << c.blend.src << "," << c.blend.dst;
    }
}

}  // namespace
}  // namespace enginetest
#endif
