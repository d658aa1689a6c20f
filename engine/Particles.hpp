// Particle systems read from particle-designer property lists: gravity and radius emitters.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "engine/Node.hpp"
#include "engine/Renderer.hpp"

namespace engine {

struct PlistValue;

// Everything a definition file says about an effect.
struct ParticleConfig {
    int maxParticles = 100;
    double duration = -1;  // -1: emits until stopped
    double emissionRate = 10;
    double life = 1, lifeVar = 0;
    double angle = 90, angleVar = 0;
    double startSize = 10, startSizeVar = 0, endSize = -1, endSizeVar = 0;
    double startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    float startColour[4] = {1, 1, 1, 1}, startColourVar[4] = {0, 0, 0, 0};
    float endColour[4] = {1, 1, 1, 0}, endColourVar[4] = {0, 0, 0, 0};
    Vec2 posVar;
    BlendFunc blend{gl::kSrcAlpha, gl::kOne};
    int emitterType = 0;  // 0 gravity, 1 radius
    // gravity
    Vec2 gravity;
    double speed = 0, speedVar = 0, radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    bool rotationIsDir = false;
    // radius
    double startRadius = 0, startRadiusVar = 0, endRadius = 0, endRadiusVar = 0, rotatePerSecond = 0,
           rotatePerSecondVar = 0;
    std::string textureFileName;
};

// Reads a definition; false when the dictionary has nothing that makes an effect.
bool readParticleConfig(const PlistValue& dict, ParticleConfig& out);

class ParticleSystem : public Node {
public:
    // Free: particles stay where they were emitted. Relative: they move with the emitter's parent.
    // Grouped: they move with the emitter.
    enum class PositionType { Free, Relative, Grouped };

    // From a definition file in the asset folder. An unreadable file gives an effect that shows
    // nothing and one log line.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config, const std::string& name);
    // Where each new effect takes the seed of its own generator (a game's one source of chance);
    // unset, effects are seeded 1, 2, 3... in order of creation.
    static void setSeedSource(uint32_t (*source)());

    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    // Starts emitting again from the beginning; particles still alive are cleared away.
    void resetSystem();
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    // When the effect has ended and its last particle has died, it removes itself.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    const ParticleConfig& config() const { return config_; }
    ParticleConfig& config() { return config_; }
    void setTotalParticles(int n) { config_.maxParticles = n; }

    void onEnter() override;
    void update(float dt) override;
    // Advances by dt (update() calls this); public so tests can step an effect alone.
    void advance(double dt);
    void draw(Renderer& renderer, const Affine& world) override;
    const char* kind() const override { return "particles"; }
    std::string label() const override { return file_.empty() ? "-" : file_; }

private:
    struct Particle {
        Vec2 pos, start;
        Vec2 dir;
        float colour[4], deltaColour[4];
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0;
        float life = 0;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    void emit();
    // -1..1, straight from the generator's 24 top bits: the same numbers from the same seed on
    // every standard library (a distribution object may differ between them, and then the browser's
    // bursts would not be the desktop's).
    float rnd() { return float(rng_() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

    ParticleConfig config_;
    std::string file_;
    Ptr<Texture> texture_;
    std::vector<Particle> particles_;
    PositionType positionType_ = PositionType::Free;
    bool active_ = true;
    bool autoRemove_ = false;
    double elapsed_ = 0;
    double emitCounter_ = 0;
    std::mt19937 rng_{12345};
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
