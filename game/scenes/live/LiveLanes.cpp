/*
 * Puts the party's cards on the lane buttons and plays each lane's touch effects. The constructor
 * builds all cards first and then, if effects are on, one tap system, one hold system and one glow
 * per lane, all idle. During play tapBurst and hold only restart, stop or show these nodes, which
 * belong to the parent's tree. With effects off the pointers stay null, so both methods return
 * early.
 */
#include "scenes/live/LiveLanes.h"

#include "core/Manager.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Ui.h"

namespace {

constexpr int kButtonZ = 6;
constexpr int kParticleZ = 8;
constexpr int kGlowZ = 9;
constexpr float kButtonWidth = 124;
// Indexed by slot - 1 and holding each lane once: slot 1 gets lane 3, slot 2 lane 4, slot 8 lane
// 7.
constexpr int kLaneOfSlot[] = {3, 4, 2, 5, 1, 6, 0, 7};
// A burst's share of the PERFECT burst's particles, by judgement.
constexpr float kBurstShare[] = {1.0f, 0.4f, 0.1f};
constexpr int kFrameBack = 1;
constexpr int kFrameFront = 2;
constexpr int kIcon = 0;

engine::Node* widthScaled(const std::string& path, float width) {
  engine::Node* made = ui::sprite(path);
  engine::Node* node = made ? made : engine::Sprite::create();
  const float own = node->getContentSize().width;
  // Scales by width alone, keeping the proportions: a 248 px picture becomes 124 px at scale 0.5.
  // An empty sprite has no width and is left unscaled.
  if (own > 0) node->setScale(width / own);
  return node;
}

engine::ParticleSystem* stoppedParticles(const std::string& plist) {
  engine::ParticleSystem* system = engine::ParticleSystem::create(Manager::getPathServerImage(plist));
  // Stopped straight away, so nothing is emitted before tapBurst or hold restarts it.
  system->stopSystem();
  return system;
}

}  // namespace

int LiveLanes::laneOfSlot(int slot) { return slot >= 1 && slot <= kLanes ? kLaneOfSlot[slot - 1] : -1; }

LiveLanes::LiveLanes(engine::Node* parent, const Setup& setup) : parent_(parent), effects_(setup.effects) {
  for (int slot = 1; slot <= kLanes; ++slot) {
    const int lane = laneOfSlot(slot);
    // Buttons and cards are both indexed by lane; the slot only sets the order in which they are
    // added.
    addButton(setup.buttons[lane], setup.cards[lane]);
  }
  if (!effects_) return;
  for (int slot = 1; slot <= kLanes; ++slot) {
    const int lane = laneOfSlot(slot);
    addEffects(lane, setup.buttons[lane], setup);
  }
}

void LiveLanes::addButton(engine::Vec2 at, const Card& card) { addCard(parent_, at, card, kButtonWidth, kButtonZ); }

void LiveLanes::addCard(engine::Node* parent, engine::Vec2 at, const Card& card, float width, int z) {
  if (card.charaId <= 0) return;
  // All three parts share one point and one z, so their order in this list puts the icon between
  // the two frames.
  for (const std::string& path : {Manager::getPathServerCharaFrame(card.type, card.rare, kFrameBack),
                                  Manager::getPathServerCharaImage(card.charaId, card.status, kIcon),
                                  Manager::getPathServerCharaFrame(card.type, card.rare, kFrameFront)}) {
    engine::Node* part = widthScaled(path, width);
    part->setPosition(at);
    parent->addChild(part, z);
  }
}

void LiveLanes::addEffects(int lane, engine::Vec2 at, const Setup& setup) {
  engine::ParticleSystem* held = stoppedParticles("particle/node_long_touch.plist");
  // A hold has no length known here, so the system runs until hold() stops it.
  held->setDuration(engine::ParticleSystem::DURATION_INFINITY);
  held->setPosition(at);
  parent_->addChild(held, kParticleZ);
  holdParticles_[lane] = held;
  engine::Node* made = ui::sprite(Manager::getPathServerImage(
      engine::formatText("image/node/%d/node%d_2_1.png", setup.design, setup.musicType)));
  glows_[lane] = made ? made : engine::Sprite::create();
  glows_[lane]->setPosition(at);
  glows_[lane]->setVisible(false);
  parent_->addChild(glows_[lane], kGlowZ);
  engine::ParticleSystem* tap = stoppedParticles("particle/node_touch.plist");
  tap->setPosition(at);
  parent_->addChild(tap, kParticleZ);
  tapParticles_[lane] = tap;
  // Read before a tapBurst can alter the rate. Every lane loads the same plist, so one value
  // serves them all.
  particleBaseRate_ = tap->getEmissionRate();
}

void LiveLanes::tapBurst(int lane, int judge) {
  if (!effects_ || lane < 0 || lane >= kLanes || judge < 0 || judge > 2) return;
  engine::ParticleSystem* burst = tapParticles_[lane];
  // Worked out from the stored base and not from the current rate, or the shares would multiply
  // from tap to tap. A base of 200 gives 200, 80 or 20.
  burst->setEmissionRate(particleBaseRate_ * kBurstShare[judge]);
  burst->resetSystem();
}

void LiveLanes::hold(int lane, bool on) {
  if (!effects_ || lane < 0 || lane >= kLanes) return;
  engine::ParticleSystem* particles = holdParticles_[lane];
  // A repeated call for a lane already held leaves the running particles alone instead of starting
  // them over.
  if (on && !particles->isActive()) particles->resetSystem();
  if (!on) particles->stopSystem();
  glows_[lane]->setVisible(on);
}
