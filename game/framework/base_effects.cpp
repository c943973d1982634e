// Base: tap pulse, slides, masks and the touch effect.
#include "engine/Actions.h"
#include "framework/Base.h"
#include "framework/Feedback.h"
#include "framework/Ui.h"

namespace {
constexpr const char* kTouchParticle = "particle/p_touch.plist";
constexpr float kTouchParticleScale = 0.3f;
constexpr int kDefaultTouchRate = 8;
constexpr int kTouchParticleTag = 0;
}  // namespace

void Base::btnEffect(engine::Node* node) { feedback::buttonPulse(node); }

void Base::moveInLeft(engine::Node* node) {
  if (node) {
    // The node is first put one screen width to the left, then slides back by the same amount,
    // ending where it was laid out. With a width of 960, x goes from 100 to -860 and back to 100.
    node->setPositionX(node->getPositionX() - visibleSize.width);
    feedback::slideBy(node, visibleSize.width);
  }
}

void Base::moveInRight(engine::Node* node) {
  if (node) {
    node->setPositionX(node->getPositionX() + visibleSize.width);
    feedback::slideBy(node, -visibleSize.width);
  }
}

// Nothing restores x afterwards: a node at 100 ends at -860, and moveInLeft() would take that as
// its resting place.
void Base::moveOutLeft(engine::Node* node) { feedback::slideBy(node, -visibleSize.width); }

void Base::moveOutRight(engine::Node* node) { feedback::slideBy(node, visibleSize.width); }

void Base::showTopBottomMask(const engine::Color4B& color) { feedback::addTopBottomMask(this, color, visibleSize); }

void Base::touchEffect(const engine::Vec2& point) { touchEffect(point, kDefaultTouchRate); }

void Base::touchEffect(const engine::Vec2& point, int rate) {
  engine::Node* particle = ui::particleOnce(kTouchParticle, rate);
  if (!particle) {
    // A missing effect simply leaves the tap without a particle.
    return;
  }
  particle->setPosition(point);
  particle->setScale(kTouchParticleScale);
  addChild(particle, overlay::kPopupZ, kTouchParticleTag);
}

// Removes the node that init() added; touchEffect() still works, as it adds its own particle.
void Base::setTouchEffectDisable() { removeChildByTag(overlay::kTouchEffectTag); }
