// DebugScene: a developer's test screen, the development menu. It fetches a fixed title movie
// afresh and plays it, and offers four buttons that drive the host's advertising commands and
// one that pushes the story model viewer; the movie's end, a pause or a tap beside the buttons
// leads home.
#pragma once

#include <vector>

#include "scenes/entry/MoviePlayerScene.h"

class DebugScene : public MoviePlayerScene {
 public:
  static engine::Scene* createScene();

  void onEnter() override;
  void setUpUi() override;
  void gotoDebug(engine::Ref* sender);
  void gotoDebugStory(engine::Ref* sender);

 protected:
  int sceneAfterMovie() const override;
  bool isControlAt(const engine::Vec2& point) const override;

 private:
  void addButtons();

  bool isEntered_ = false;
  std::vector<engine::Node*> buttons_;
};
