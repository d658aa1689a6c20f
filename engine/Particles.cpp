/*
 * Turns a particle definition into a node that emits, moves and draws small textured squares. A
 * property list is read into a ParticleConfig, which the new system copies along with a seed for
 * its own random generator. From then on advance() does the work of each step: it emits what is
 * due, ends a timed effect, moves the living particles and erases the dead ones. draw() only reads
 * that state and hands the renderer one batch of quads. What a particle's stored start point means
 * depends on the position type, so emit() and draw() must agree on it.
 */
#include "engine/Particles.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Director.hpp"
#include "engine/Files.hpp"
#include "engine/Log.hpp"
#include "engine/Plist.hpp"

namespace engine {
namespace {
unsigned blendFactor(double v, unsigned fallback) {
    if (v < 0 || v > 0xffff) return fallback;
    return static_cast<unsigned>(v);
}
// The argument order matters for NaN: std::max(lo, v) then returns lo, so the result still lies in
// the range.
float clampf(double v, double lo, double hi) { return static_cast<float>(std::min(hi, std::max(lo, v))); }
std::mt19937::result_type g_seed = 1;
uint32_t (*g_seedSource)() = nullptr;
}  // namespace

// Affects only systems created afterwards. Passing null goes back to the counter, which carries on
// from where it stood.
void ParticleSystem::setSeedSource(uint32_t (*source)()) { g_seedSource = source; }

// Only a non-dictionary or a missing maxParticles is refused, and then c is left untouched. Other
// absent keys get the defaults given here.
bool readParticleConfig(const PlistValue& d, ParticleConfig& c) {
    if (!d.isDict() || !d.get("maxParticles")) return false;
    c.maxParticles = static_cast<int>(clampf(d.number("maxParticles", 100), 0, 10000));
    c.duration = d.number("duration", -1);
    c.life = std::max(0.0, d.number("particleLifespan", 1));
    c.lifeVar = d.number("particleLifespanVariance", 0);
    // Without an explicit rate, the rate is the one that keeps the system just full: 100 particles
    // living 2 seconds give 50 a second. A life of zero would divide by zero, so the count itself
    // serves as the rate.
    c.emissionRate = d.get("emissionRate") ? d.number("emissionRate")
                                           : (c.life > 0 ? c.maxParticles / c.life : double(c.maxParticles));
    c.emissionRate = std::clamp(c.emissionRate, 0.0, 100000.0);
    c.angle = d.number("angle", 90);
    c.angleVar = d.number("angleVariance", 0);
    c.startSize = d.number("startParticleSize", 10);
    c.startSizeVar = d.number("startParticleSizeVariance", 0);
    // A negative finish size tells emit() to keep the starting size for the whole life.
    c.endSize = d.number("finishParticleSize", -1);
    c.endSizeVar = d.number("finishParticleSizeVariance", 0);
    c.startSpin = d.number("rotationStart", 0);
    c.startSpinVar = d.number("rotationStartVariance", 0);
    c.endSpin = d.number("rotationEnd", 0);
    c.endSpinVar = d.number("rotationEndVariance", 0);
    static const char* ch[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        c.startColour[i] = clampf(d.number(std::string("startColor") + ch[i], 1), 0, 1);
        c.startColourVar[i] = clampf(d.number(std::string("startColorVariance") + ch[i], 0), 0, 1);
        // Finish alpha defaults to 0 where the other channels default to 1, so a definition that
        // doesn't mention it fades out.
        c.endColour[i] = clampf(d.number(std::string("finishColor") + ch[i], i == 3 ? 0 : 1), 0, 1);
        c.endColourVar[i] = clampf(d.number(std::string("finishColorVariance") + ch[i], 0), 0, 1);
    }
    c.posVar = Vec2(float(d.number("sourcePositionVariancex")), float(d.number("sourcePositionVariancey")));
    c.blend.src = blendFactor(d.number("blendFuncSource", gl::kSrcAlpha), gl::kSrcAlpha);
    c.blend.dst = blendFactor(d.number("blendFuncDestination", gl::kOne), gl::kOne);
    c.emitterType = static_cast<int>(d.number("emitterType", 0)) == 1 ? 1 : 0;
    c.gravity = Vec2(float(d.number("gravityx")), float(d.number("gravityy")));
    c.speed = d.number("speed");
    c.speedVar = d.number("speedVariance");
    c.radialAccel = d.number("radialAcceleration");
    c.radialAccelVar = d.number("radialAccelVariance");
    c.tangentialAccel = d.number("tangentialAcceleration");
    c.tangentialAccelVar = d.number("tangentialAccelVariance");
    c.rotationIsDir = d.boolean("rotationIsDir");
    c.startRadius = d.number("maxRadius");
    c.startRadiusVar = d.number("maxRadiusVariance");
    c.endRadius = d.number("minRadius");
    c.endRadiusVar = d.number("minRadiusVariance");
    c.rotatePerSecond = d.number("rotatePerSecond");
    c.rotatePerSecondVar = d.number("rotatePerSecondVariance");
    // The picture is looked up in the asset folder by its file name only: a name that climbs out
    // of the folder ("../..") or points elsewhere keeps just its last part.
    std::string picture = d.string("textureFileName");
    if (size_t slash = picture.find_last_of("/\\"); slash != std::string::npos) picture.erase(0, slash + 1);
    // Cutting at the last slash can still leave a dot name, as "../.." leaves "..". An empty name
    // makes createWithConfig() skip loading a texture.
    if (picture == "." || picture == "..") picture.clear();
    c.textureFileName = picture;
    return true;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ParticleConfig cfg;
    std::string text;
    PlistValue root;
    bool ok = Files::readFile(Files::assetPath(plistFile), text, 4u << 20) && parsePlist(text, root) &&
              readParticleConfig(root, cfg);
    if (!ok) {
        if (!Files::assetFolderMissing())
            log("engine: cannot read particle effect \"%s\": it will show nothing", plistFile.c_str());
        // With both the maximum and the rate at zero, advance() never emits, and callers still get
        // a node they can use as usual.
        cfg = ParticleConfig{};
        cfg.maxParticles = 0;
        cfg.emissionRate = 0;
    }
    return createWithConfig(cfg, plistFile);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, const std::string& name) {
    auto* p = make<ParticleSystem>();
    p->config_ = config;
    p->file_ = name;
    p->rng_.seed(g_seedSource ? g_seedSource() : g_seed++);
    p->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (!config.textureFileName.empty()) p->texture_ = Director::instance().textures().addImage(config.textureFileName);
    p->particles_.reserve(static_cast<size_t>(std::min(config.maxParticles, 2000)));
    return p;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Particles are only marked dead here. The next advance() erases them after its emission step, so
// until then they still count towards maxParticles.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    for (auto& p : particles_) p.life = 0;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

// The sequence of rnd() calls is part of the effect: adding, removing or moving one changes the
// later particles that the same seed gives.
void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    Particle p;
    p.life = std::max(0.0f, float(c.life + c.lifeVar * rnd()));
    p.pos = Vec2(c.posVar.x * rnd(), c.posVar.y * rnd());
    for (int i = 0; i < 4; ++i) {
        float s = clampf(c.startColour[i] + c.startColourVar[i] * rnd(), 0, 1);
        float e = clampf(c.endColour[i] + c.endColourVar[i] * rnd(), 0, 1);
        p.colour[i] = s;
        // Deltas are per second: going from 1 to 0 over 2 seconds stores -0.5. A particle with no
        // life gets 0 instead of a division by zero, and the advance() that emitted it erases it.
        p.deltaColour[i] = p.life > 0 ? (e - s) / p.life : 0;
    }
    float startSize = std::max(0.0f, float(c.startSize + c.startSizeVar * rnd()));
    p.size = startSize;
    if (c.endSize < 0) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, float(c.endSize + c.endSizeVar * rnd()));
        p.deltaSize = p.life > 0 ? (endSize - startSize) / p.life : 0;
    }
    float startSpin = float(c.startSpin + c.startSpinVar * rnd());
    float endSpin = float(c.endSpin + c.endSpinVar * rnd());
    p.rotation = startSpin;
    p.deltaRotation = p.life > 0 ? (endSpin - startSpin) / p.life : 0;
    // pos is an offset from start, and start is in the space draw() will use: world, the parent's,
    // or the node's own. Changing the position type while particles live would make draw() read
    // their starts in the wrong space.
    switch (positionType_) {
        case PositionType::Free: p.start = convertToWorldSpace(Vec2(0, 0)); break;
        case PositionType::Relative: p.start = getPosition(); break;
        case PositionType::Grouped: p.start = Vec2(0, 0); break;
    }
    float a = degToRad(float(c.angle + c.angleVar * rnd()));
    if (c.emitterType == 0) {
        float speed = float(c.speed + c.speedVar * rnd());
        p.dir = Vec2(std::cos(a) * speed, std::sin(a) * speed);
        p.radialAccel = float(c.radialAccel + c.radialAccelVar * rnd());
        p.tangentialAccel = float(c.tangentialAccel + c.tangentialAccelVar * rnd());
        // The heading replaces the starting spin, though deltaRotation still applies. A direction
        // of (0, 1) stores -90, for which draw() computes ex along (0, 1), so the picture's right
        // side faces the way of travel.
        if (c.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) * 180.0f / kPi;
    } else {
        float startR = float(c.startRadius + c.startRadiusVar * rnd());
        float endR = float(c.endRadius + c.endRadiusVar * rnd());
        p.radius = startR;
        p.deltaRadius = p.life > 0 ? (endR - startR) / p.life : 0;
        p.angle = a;
        // Despite the field's name the value is in radians per second, matching p.angle, to which
        // advance() adds it.
        p.degreesPerSecond = degToRad(float(c.rotatePerSecond + c.rotatePerSecondVar * rnd()));
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) { advance(dt); }

void ParticleSystem::advance(double dt) {
    if (active_ && config_.emissionRate > 0) {
        double rate = 1.0 / config_.emissionRate;
        // No time is added while the system is full, so a long full spell does not build up a
        // burst for when places come free.
        if (int(particles_.size()) < config_.maxParticles) emitCounter_ += dt;
        int guard = 0;
        // At 10 a second the interval is 0.1, so a step of 0.25 emits two and carries 0.05 over.
        // The guard limits one call to 10000 emissions.
        while (int(particles_.size()) < config_.maxParticles && emitCounter_ > rate && guard++ < 10000) {
            emit();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
    } else if (active_ && config_.duration >= 0) {
        elapsed_ += dt;
        if (elapsed_ >= config_.duration) stopSystem();
    }
    float fdt = float(dt);
    for (auto& p : particles_) {
        p.life -= fdt;
        if (p.life <= 0) continue;
        if (config_.emitterType == 0) {
            Vec2 radial;
            float len = p.pos.length();
            // Radial points away from the start point. A particle exactly on it has no such
            // direction, and the test avoids dividing by zero.
            if (len > 0) radial = p.pos * (1.0f / len);
            Vec2 tangential(-radial.y, radial.x);
            Vec2 acc = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
            // Velocity changes first and the move uses the new value: 50 upwards with gravity -100
            // over 0.1 seconds becomes 40, a move of 4.
            p.dir += acc * fdt;
            p.pos += p.dir * fdt;
        } else {
            p.angle += p.degreesPerSecond * fdt;
            p.radius += p.deltaRadius * fdt;
            // The position is recomputed from angle and radius each step, so the random offset
            // from emit() has no effect for this emitter type. Angle 0 with radius 50 gives (-50,
            // 0).
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        for (int i = 0; i < 4; ++i) p.colour[i] = clampf(p.colour[i] + p.deltaColour[i] * fdt, 0, 1);
        p.size = std::max(0.0f, p.size + p.deltaSize * fdt);
        p.rotation += p.deltaRotation * fdt;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.life <= 0; }),
        particles_.end());
    // Stays the last statement: if the parent held the last reference, no member may be touched
    // after this.
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const Affine& world) {
    if (particles_.empty() || !texture_) return;
    vertices_.clear();
    indices_.clear();
    float tw = float(texture_->width()), th = float(texture_->height());
    (void)tw;
    (void)th;
    // Free particles were stored in design space; the others in the parent's or our own.
    Affine base = world;
    if (positionType_ == PositionType::Free) {
        base = Affine::identity();
    } else if (positionType_ == PositionType::Relative) {
        // Multiplying by the inverse of the node's own transform takes it back out of world,
        // leaving the parent's.
        base = world * nodeToParentTransform().inverse();
    }
    // The square root of the area factor gives one even scale: 2 by 8 becomes 4. Free particles
    // take only this from the node, not its rotation or skew.
    float scale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
    uint8_t opacity = getOpacity();
    for (const auto& p : particles_) {
        Vec2 centre = base.apply(p.start + p.pos);
        float half = p.size * 0.5f * (positionType_ == PositionType::Free ? scale : 1.0f);
        float r = degToRad(p.rotation);
        float cs = std::cos(r), sn = std::sin(r);
        Vec2 ex(half * cs, -half * sn), ey(half * sn, half * cs);
        Affine lin = base;
        // ex and ey are offsets, so they must not be moved. The centre already carries the
        // translation.
        lin.tx = lin.ty = 0;
        if (positionType_ != PositionType::Free) {
            ex = lin.apply(ex);
            ey = lin.apply(ey);
        }
        Vec2 q[4] = {centre - ex - ey, centre + ex - ey, centre - ex + ey, centre + ex + ey};
        // The casts need channels within 0 to 1, which emit() and advance() keep by clamping. Node
        // opacity scales alpha alone: 0.5 at opacity 128 gives 64.
        Colour4 col{uint8_t(p.colour[0] * 255), uint8_t(p.colour[1] * 255), uint8_t(p.colour[2] * 255),
                    uint8_t(p.colour[3] * opacity)};
        int b = int(vertices_.size());
        static const float us[4] = {0, 1, 0, 1}, vs[4] = {1, 1, 0, 0};
        for (int i = 0; i < 4; ++i) {
            vertices_.push_back(Vertex{renderer.toPixels(q[i]), col, Vec2(us[i], vs[i])});
        }
        // Indices count from the start of the shared buffer, so the second particle has b = 4 and
        // uses 4, 5, 6 and 5, 7, 6. The two triangles share the edge between corners 1 and 2.
        int idx[6] = {b, b + 1, b + 2, b + 1, b + 3, b + 2};
        indices_.insert(indices_.end(), idx, idx + 6);
    }
    renderer.drawGeometry(texture_.get(), vertices_, indices_, config_.blend);
}

}  // namespace engine
