// NodeGameLessonAnimation: the full-screen animation after a lesson, an evolution or a limit
// break (by "RESULT_TYPE" of the after row). The girl's animation plays on two players of the
// animation runtime; the evolution first spirals the used items into the card, the limit
// break lays the girl's pictures and a particle burst over it. At its end it adds the result
// panel and tells the scene "endLessonAnimation".
#pragma once

#include <string>
#include <vector>

#include "framework/BaseNode.h"

namespace ss {
class Player;
}
namespace engine {
class ParticleSystem;
class Touch;
}  // namespace engine

class NodeGameLessonAnimation : public BaseNode {
 public:
  enum Kind { kLesson = 0, kEvolution = 1, kLimitBreak = 2 };
  enum Phase { kPlaying = 0, kEnded = 1, kCounting = 10, kCharaPlaying = 20 };
  static constexpr float kStartRadius = 280;
  static constexpr float kEndRadius = 10;

  static NodeGameLessonAnimation* createWithParent(Base* scene);
  ~NodeGameLessonAnimation() override;

  void onEnter() override;
  void update(float dt) override;
  bool onTouchBegan(engine::Touch* touch);
  void lessonPlayEndCallback(ss::Player* player);
  void playEndCallback(ss::Player* player);
  void onSkip(engine::Ref* sender);
  engine::Vec2 getRadianPos(float index) const;
  void onEnd();

  int kind = kLesson;
  int phase = kPlaying;
  int frameCounter = 0;
  int frameLimit = 0;
  int startSound = -1;
  int evolutionSound = -1;
  ss::Player* backPlayer = nullptr;
  ss::Player* frontPlayer = nullptr;
  std::string backName;
  std::string frontName;
  engine::Vec2 centre;
  float radius = kStartRadius;
  float baseAngle = 0;
  float angularSpeed = 0;
  float radialSpeed = 0;
  float angularAcceleration = 0;
  float radialAcceleration = 0;
  std::vector<float> itemAngles;
  std::vector<engine::Node*> itemIcons;
  std::vector<engine::Node*> limitBreakPictures;
  engine::ParticleSystem* limitBreakParticle = nullptr;
  engine::Node* skipButton = nullptr;
  bool isParticleDelayStarted = false;
  bool hasEnded = false;

 private:
  void initValues();
  void setUpUi();
  void setUpPlayers(bool endOnFront, bool endOnEither);
  void stopPlayers();
  void setUpEvolution();
  void setUpLimitBreak();
  void updateLessonAnim();
  void updateEvolveAnim();
  void updateLimitBreakAnim();
  void showCaption(const std::string& image);
  bool isSetUp_ = false;
};
