// MemorialStoryScene (scene 260, from the album): the cards that have memorial stories.
// The album's chapters open on a worker thread before anything shows; a card opens its two
// chapters over the scene, where they are bought and read.
#pragma once

#include "framework/Base.h"

class NodeMemorialStoryTop;

class MemorialStoryScene : public Base {
 public:
  static constexpr int kMenuTopScene = 230;
  static constexpr int kAlbumScene = 233;

  static engine::Scene* createScene();
  bool init() override;
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  int returnSceneId = 0;
  NodeMemorialStoryTop* list = nullptr;

 private:
  void setUpUi();
  bool isEntered_ = false;
};
