// HakoniwaDormScene: the dorm (scene 300). One floor of the dorm panel, the floor frame with
// the way to the other floor, the home button and the mini header; a girl's talk locks the
// screen until the next touch, which grants her comment's experience.
#pragma once

#include "framework/Base.h"

class NodeHakoniwa;

class HakoniwaDormScene : public Base {
 public:
  static constexpr int kSceneId = 300;
  static constexpr int kFloorFrameTag = 1;
  static constexpr int kDormHomeButtonTag = 2;
  static constexpr int kFirstFloorButtonTag = 3;
  static constexpr int kSecondFloorButtonTag = 4;

  static engine::Scene* createScene();
  HakoniwaDormScene();
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  NodeHakoniwa* panel() const { return panel_; }

 private:
  void setUpUi();
  void addFloorButtons(engine::Node* frame);
  void leaveTo(int sceneId);

  NodeHakoniwa* panel_ = nullptr;
  bool isBuilt_ = false;
};
