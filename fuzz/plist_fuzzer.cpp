// Feeds arbitrary bytes to the property-list reader and to both of its users: the particle
// definition reader and the frame-list reader. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Particles.hpp"
#include "engine/Plist.hpp"
#include "engine/Sprite.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::PlistValue root;
    if (engine::parsePlist(text, root)) {
        engine::ParticleConfig config;
        if (engine::readParticleConfig(root, config)) {
            // Run the effect a little: the numbers it read must not blow up the simulation.
            config.textureFileName.clear();
            engine::ParticleSystem* p = engine::ParticleSystem::createWithConfig(config, "fuzz");
            p->retain();
            for (int i = 0; i < 30; ++i) p->advance(1.0 / 60.0);
            p->release();
        }
    }
    engine::SpriteFrameCache frames;
    frames.addSpriteFramesFromText(text, nullptr);
    engine::AutoreleasePool::instance().drain();
    return 0;
}
