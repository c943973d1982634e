// ParticleSystem: particles emitted from a ".plist" description (gravity or radius mode,
// lifespans, sizes, colours, spins, each with its variance), drawn as tinted quads of the
// description's texture. Particles live in the system's own space. Its random numbers are
// its own, so effects never disturb the game's random sequence.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Plist.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace engine {

class ParticleSystem : public Node {
 public:
  static constexpr float DURATION_INFINITY = -1;
  // A description may ask for more; a file from outside must not exhaust memory.
  static constexpr int kMaxParticles = 5000;
  enum class Mode { GRAVITY, RADIUS };

  // A system that emits nothing when the file is missing or malformed (logged).
  static ParticleSystem* create(const std::string& plistFile);
  static ParticleSystem* createWithTotalParticles(int count);

  void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
  bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
  void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
  float getEmissionRate() const { return emissionRate_; }
  void setDuration(float seconds) { duration_ = seconds; }
  float getDuration() const { return duration_; }
  void setTotalParticles(int count) { totalParticles_ = count; }
  int getTotalParticles() const { return totalParticles_; }
  void setTexture(Texture2D* texture) { texture_ = RefPtr<Texture2D>(texture); }
  Texture2D* getTexture() const { return texture_.get(); }
  // Stops emitting; live particles run out their lives.
  void stopSystem();
  // Starts over: no particles, emitting again.
  void resetSystem();
  bool isActive() const { return active_; }
  int getParticleCount() const { return static_cast<int>(particles_.size()); }
  void setSeed(unsigned seed) { random_.seed(seed); }

  void update(float dt) override;
  void onEnter() override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 public:
  ParticleSystem();

 private:
  struct Particle {
    Vec2 position;
    Vec2 direction;
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float color[4] = {}, deltaColor[4] = {};
    float timeToLive = 0;
  };

  void configure(const PlistValue& description, const std::string& plistPath);
  void emit();
  void step(Particle& p, float dt) const;
  float vary(float base, float variance);

  Mode mode_ = Mode::GRAVITY;
  int totalParticles_ = 0;
  float duration_ = DURATION_INFINITY;
  float emissionRate_ = 0;
  float life_ = 0, lifeVar_ = 0;
  float angle_ = 0, angleVar_ = 0;
  float speed_ = 0, speedVar_ = 0;
  Vec2 gravity_;
  float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
  float startSize_ = 0, startSizeVar_ = 0, endSize_ = -1, endSizeVar_ = 0;
  float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
  float startColor_[4] = {1, 1, 1, 1}, startColorVar_[4] = {}, endColor_[4] = {1, 1, 1, 1}, endColorVar_[4] = {};
  Vec2 sourceVar_;
  float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0;
  float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;
  RefPtr<Texture2D> texture_;

  std::vector<Particle> particles_;
  std::vector<Vertex> vertices_;
  std::minstd_rand random_;
  float elapsed_ = 0;
  float emitCounter_ = 0;
  bool active_ = true;
  bool autoRemoveOnFinish_ = false;
};

// The name the game uses for a system drawn as quads.
using ParticleSystemQuad = ParticleSystem;

}  // namespace engine
