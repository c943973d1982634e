// LeaderHubScene: a hub scene with the main party's leader standing at its left beside its
// panels (the lessons, the stories). It builds itself on its first entry, over the wide
// backdrop and its background; the leader slides in and out; its full-screen panels are
// added and removed while a panel's own slide action may still be running.
#pragma once

#include "framework/Base.h"

class LeaderHubScene : public Base {
 public:
  void onEnter() override;
  // The leader slides in from one screen to the left, or out there again.
  void showLeaderCharaImg();
  void hideLeaderCharaImg();

  engine::Node* leaderImage = nullptr;

 protected:
  // Called once, on the first entry.
  virtual void setUpUi() = 0;
  void addBackdrop(const char* wideBackdrop, const char* background);
  // The leader out of view at the left, sliding in, greeting with a voice of the kind.
  void addLeader(int voiceKind);

  template <typename T>
  T* open(T*& panel, int z = 1) {
    panel = T::createWithParent(this);
    if (!panel) return nullptr;
    panel->setAnchorPoint({0, 0});
    panel->setPosition(0, 0);
    addChild(panel, z);
    return panel;
  }

  template <typename T>
  static void remove(T*& panel) {
    if (!panel) return;
    // A panel reports from its own slide action: it must outlive the call.
    panel->retain();
    panel->removeFromParent();
    panel->autorelease();
    panel = nullptr;
  }

 private:
  void slideLeaderTo(float x);

  bool isSetUp_ = false;
};
