// MovieScene: plays the title movie of the current period once, between the splash and the
// title. The file is downloaded on first use; a tap, the end or a pause moves on.
#pragma once

#include "scenes/entry/MoviePlayerScene.h"

class MovieScene : public MoviePlayerScene {
 public:
  static engine::Scene* createScene();
  static MovieScene* create();

  void onEnter() override;
  void setUpUi() override;

 protected:
  int sceneAfterMovie() const override;
};
