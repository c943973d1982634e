// DebugScene: a developer's test screen. It fetches a fixed title movie afresh and plays it,
// and offers four buttons that drive the host's advertising commands; the movie's end, a pause
// or a tap leads home.
#pragma once

#include "scenes/entry/MoviePlayerScene.h"

class DebugScene : public MoviePlayerScene {
 public:
  static engine::Scene* createScene();

  void onEnter() override;
  void setUpUi() override;
  void gotoDebug(engine::Ref* sender);

 protected:
  int sceneAfterMovie() const override;

 private:
  void addButtons();
};
