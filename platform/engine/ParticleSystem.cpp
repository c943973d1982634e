/*
 * Simulates short-lived particles and turns them into coloured quads. configure fills in base
 * values and variances, emit rolls each particle's start and rates of change from them, and step
 * only applies those rates. update emits, steps and erases in that order, and draw rebuilds the
 * vertices from what is left. active_ governs emission alone, so particles already out carry on
 * after a stop.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

ParticleSystem::ParticleSystem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
  ParticleSystem* system = makeAutoreleased<ParticleSystem>();
  system->totalParticles_ = count;
  return system;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  ParticleSystem* system = makeAutoreleased<ParticleSystem>();
  const auto description = loadPlist(plistFile);
  if (!description || description->getType() != PlistValue::Type::Dictionary) {
    logWarning("particle description missing or malformed: %s", plistFile.c_str());
    // An inactive system still updates, so with auto-remove set it leaves its parent at its first
    // update.
    system->active_ = false;
    return system;
  }
  system->configure(*description, plistFile);
  return system;
}

void ParticleSystem::configure(const PlistValue& d, const std::string& plistPath) {
  // Every number below is assigned whether or not its key is present, so the header's defaults for
  // them do not survive this call.
  auto f = [&d](const char* key) { return static_cast<float>(d[key].asNumber()); };
  // Clamped while still a float, because converting a float that int cannot hold is undefined.
  totalParticles_ = static_cast<int>(std::clamp(f("maxParticles"), 0.0f, static_cast<float>(kMaxParticles)));
  duration_ = f("duration");
  mode_ = f("emitterType") == 1 ? Mode::RADIUS : Mode::GRAVITY;
  life_ = f("particleLifespan");
  lifeVar_ = f("particleLifespanVariance");
  // Fills the pool once per mean lifespan: 100 particles living 2 seconds give 50 a second.
  // Without a lifespan the rate is 0, at which update emits nothing.
  emissionRate_ = life_ > 0 ? static_cast<float>(totalParticles_) / life_ : 0;
  angle_ = f("angle");
  angleVar_ = f("angleVariance");
  speed_ = f("speed");
  speedVar_ = f("speedVariance");
  gravity_ = Vec2(f("gravityx"), f("gravityy"));
  radialAccel_ = f("radialAcceleration");
  radialAccelVar_ = f("radialAccelVariance");
  tangentialAccel_ = f("tangentialAcceleration");
  tangentialAccelVar_ = f("tangentialAccelVariance");
  startSize_ = f("startParticleSize");
  startSizeVar_ = f("startParticleSizeVariance");
  endSize_ = f("finishParticleSize");
  endSizeVar_ = f("finishParticleSizeVariance");
  startSpin_ = f("rotationStart");
  startSpinVar_ = f("rotationStartVariance");
  endSpin_ = f("rotationEnd");
  endSpinVar_ = f("rotationEndVariance");
  static const char* kChannels[] = {"Red", "Green", "Blue", "Alpha"};
  for (int i = 0; i < 4; ++i) {
    const std::string c = kChannels[i];
    startColor_[i] = f(("startColor" + c).c_str());
    startColorVar_[i] = f(("startColorVariance" + c).c_str());
    endColor_[i] = f(("finishColor" + c).c_str());
    endColorVar_[i] = f(("finishColorVariance" + c).c_str());
  }
  sourceVar_ = Vec2(f("sourcePositionVariancex"), f("sourcePositionVariancey"));
  // The radius runs from the max key to the min key, so particles move inwards when max is the
  // larger.
  startRadius_ = f("maxRadius");
  startRadiusVar_ = f("maxRadiusVariance");
  endRadius_ = f("minRadius");
  endRadiusVar_ = f("minRadiusVariance");
  rotatePerSecond_ = f("rotatePerSecond");
  rotatePerSecondVar_ = f("rotatePerSecondVariance");
  const std::string textureName = d["textureFileName"].asString();
  if (const auto texture = FileUtils::besidePath(plistPath, textureName)) {
    texture_ = RefPtr<Texture2D>(TextureCache::getInstance().addImage(*texture));
  }
}

// Spreads evenly around base: 10 with variance 3 falls between 7 and 13. It draws on random_ even
// for a variance of 0, so adding, removing or moving a call changes what a given seed produces.
float ParticleSystem::vary(float base, float variance) {
  std::uniform_real_distribution<float> spread(-1, 1);
  return base + variance * spread(random_);
}

void ParticleSystem::emit() {
  Particle p;
  p.timeToLive = std::max(0.0f, vary(life_, lifeVar_));
  // The rates below divide by the lifespan, so a particle rolled without one is dropped here.
  if (p.timeToLive <= 0) return;
  p.position = Vec2(vary(0, sourceVar_.x), vary(0, sourceVar_.y));
  float start[4], end[4];
  for (int i = 0; i < 4; ++i) {
    start[i] = std::clamp(vary(startColor_[i], startColorVar_[i]), 0.0f, 1.0f);
    end[i] = std::clamp(vary(endColor_[i], endColorVar_[i]), 0.0f, 1.0f);
    p.color[i] = start[i];
    // From 0.2 to 0.8 over 2 seconds is 0.3 a second, which brings the colour to 0.8 just as the
    // life ends.
    p.deltaColor[i] = (end[i] - start[i]) / p.timeToLive;
  }
  p.size = std::max(0.0f, vary(startSize_, startSizeVar_));
  // A finishing size of -1 keeps the starting size.
  const float endSize = endSize_ == -1 ? p.size : std::max(0.0f, vary(endSize_, endSizeVar_));
  p.deltaSize = (endSize - p.size) / p.timeToLive;
  p.rotation = vary(startSpin_, startSpinVar_);
  p.deltaRotation = (vary(endSpin_, endSpinVar_) - p.rotation) / p.timeToLive;
  const float angle = radians(vary(angle_, angleVar_));
  if (mode_ == Mode::GRAVITY) {
    // direction holds a velocity: the unit vector of the angle times the speed.
    p.direction = Vec2(std::cos(angle), std::sin(angle)) * vary(speed_, speedVar_);
    p.radialAccel = vary(radialAccel_, radialAccelVar_);
    p.tangentialAccel = vary(tangentialAccel_, tangentialAccelVar_);
  } else {
    // In this mode step derives the position from angle and radius, replacing the one rolled above
    // before it is first drawn.
    p.radius = vary(startRadius_, startRadiusVar_);
    p.deltaRadius = (vary(endRadius_, endRadiusVar_) - p.radius) / p.timeToLive;
    p.angle = angle;
    // Kept in radians per second, since step adds it straight to an angle in radians.
    p.degreesPerSecond = radians(vary(rotatePerSecond_, rotatePerSecondVar_));
  }
  particles_.push_back(p);
}

void ParticleSystem::step(Particle& p, float dt) const {
  if (mode_ == Mode::GRAVITY) {
    // The radial vector points away from the system's origin, and the tangential one is the same
    // turned a quarter anticlockwise: (1, 0) gives (0, 1). At the origin itself there is no such
    // direction, so the length test avoids a division by 0 and gravity alone accelerates the
    // particle.
    const float length = p.position.length();
    const Vec2 radial = length > 0 ? p.position * (1 / length) : Vec2();
    const Vec2 tangential(-radial.y, radial.x);
    const Vec2 accel = gravity_ + radial * p.radialAccel + tangential * p.tangentialAccel;
    p.direction += accel * dt;
    p.position += p.direction * dt;
  } else {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
  }
  for (int i = 0; i < 4; ++i) p.color[i] += p.deltaColor[i] * dt;
  // The last step can overshoot the end of the life, and a negative size would turn the quad
  // inside out.
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
  p.timeToLive -= dt;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::update(float dt) {
  if (active_ && emissionRate_ > 0) {
    const float interval = 1 / emissionRate_;
    emitCounter_ += dt;
    // Emits one particle per interval and carries the rest over: at 50 a second the interval is
    // 0.02, so a step of 0.05 emits two and keeps 0.01. The interval is taken off even when emit
    // drops its particle, so the loop ends.
    while (static_cast<int>(particles_.size()) < totalParticles_ && emitCounter_ > interval) {
      emit();
      emitCounter_ -= interval;
    }
    elapsed_ += dt;
    if (duration_ != DURATION_INFINITY && elapsed_ > duration_) stopSystem();
  }
  for (Particle& p : particles_) step(p, dt);
  std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
  // stopSystem may just have cleared active_, but removal waits until the last particle has gone.
  if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
    unscheduleUpdate();
    // Freed at the end of the frame, not inside its own update.
    retain();
    autorelease();
    removeFromParent();
  }
}

void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = duration_;
  emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (particles_.empty()) return;
  // Clearing keeps the capacity, so the buffer is reused from frame to frame.
  vertices_.clear();
  const Color3B tint = getDisplayedColor();
  const float opacity = getDisplayedOpacity() / 255.0f;
  const bool textured = texture_ && !texture_->isMissing();
  for (const Particle& p : particles_) {
    // Particle colours run from 0 to 1 and the tint from 0 to 255: 0.5 under a tint of 128 gives
    // 0.251, stored as 64.
    const Color4B c{channel(p.color[0] * tint.r / 255), channel(p.color[1] * tint.g / 255),
                    channel(p.color[2] * tint.b / 255), channel(p.color[3] * opacity)};
    const float half = p.size / 2;
    // The angle is negated, so with y pointing up a positive rotation turns the quad clockwise.
    const float cosR = std::cos(-radians(p.rotation)), sinR = std::sin(-radians(p.rotation));
    auto corner = [&](float x, float y) { return p.position + Vec2(x * cosR - y * sinR, x * sinR + y * cosR); };
    const Vertex tl{corner(-half, half), c, {0, 0}};
    const Vertex tr{corner(half, half), c, {1, 0}};
    const Vertex bl{corner(-half, -half), c, {0, 1}};
    const Vertex br{corner(half, -half), c, {1, 1}};
    // Two triangles that share the edge from bl to tr, wound the same way.
    for (const Vertex& v : {tl, bl, tr, tr, bl, br}) vertices_.push_back(v);
  }
  renderer.drawTriangles(nodeToWorld, vertices_.data(), vertices_.size(), textured ? texture_.get() : nullptr);
}

}  // namespace engine
