// LiveLanes: the eight lane buttons at the lanes' judgement points, each showing a party
// card (frame back, card icon, frame front), and, with effects on, each lane's tap burst,
// hold particles and glow.
#pragma once

#include <array>

#include "engine/Node.h"

namespace engine {
class ParticleSystem;
}

class LiveLanes {
 public:
  static constexpr int kLanes = 8;

  // A party card on a lane button; no card when charaId is 0.
  struct Card {
    int charaId = 0;
    int status = 0;
    int type = 1;
    int rare = 1;
  };
  struct Setup {
    std::array<engine::Vec2, kLanes> buttons;  // centres, design pixels from the bottom
    std::array<Card, kLanes> cards;            // by lane
    int design = 1;                            // note icon design (1-based)
    int musicType = 1;
    bool effects = true;
  };

  // The lane of party slot k (1..8): the slots fill the lanes from the middle out.
  static int laneOfSlot(int slot);
  // A card as the lanes show it (frame back, icon, frame front), the width given, centred on
  // the point; nothing for no card.
  static void addCard(engine::Node* parent, engine::Vec2 at, const Card& card, float width, int z);

  LiveLanes(engine::Node* parent, const Setup& setup);

  // A tap's burst by its judgement (PERFECT, GREAT, GOOD; nothing for worse).
  void tapBurst(int lane, int judge);
  // The hold particles and glow of a lane held down.
  void hold(int lane, bool on);

 private:
  void addButton(engine::Vec2 at, const Card& card);
  void addEffects(int lane, engine::Vec2 at, const Setup& setup);

  engine::Node* parent_;
  bool effects_;
  std::array<engine::ParticleSystem*, kLanes> tapParticles_{};
  std::array<engine::ParticleSystem*, kLanes> holdParticles_{};
  std::array<engine::Node*, kLanes> glows_{};
  float particleBaseRate_ = 0;
};
