// TutorialScene: the hub the first-play tutorial comes back to between its stations. It shows
// the ten opening overlays, starts the first live, plays the first three main-story stages and
// sends the player on to home, the live result and the gacha top. Where the tutorial stands is
// DataUser's tutorial phase and step; other screens advance them and come back here.
#pragma once

#include "core/Variant.h"
#include "framework/Base.h"

class NodeCommonTutorial;

class TutorialScene : public Base {
 public:
  static engine::Scene* createScene();
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  // The row of the packaged tutorial settings for DataUser's tutorial phase and step; empty
  // when there is none.
  static FieldMap getTutorialData();
  // The guest of the first live, also the guest of a check play.
  static FieldMap getDummyFriendData();
  // Marks the current main-story stage read and moves the progress to the next one; the
  // next stage's id, or -1 when there is none to move to.
  static int addStoryProgress();

  static constexpr int kOverlaySteps = 10;

  NodeCommonTutorial* tutorialOverlay = nullptr;

 private:
  void showOverlay();
  void removeOverlay();
  void onTutorialNext();
  void startFirstLive();
  void playStory(int stage);
  void onEndStory();
  // Re-entered when the story it pushed is popped: that entry plays nothing again.
  bool hasPushedStory_ = false;
};
