// A running screen with an owner panel that records what its widgets report.
#pragma once

#include <string>
#include <vector>

#include "engine/Director.h"
#include "framework/Base.h"
#include "framework/BaseNode.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

// Names and senders are appended together, so entries at the same index belong to one report.
class OwnerPanel : public BaseNode {
 public:
  static OwnerPanel* create() { return createNode<OwnerPanel>(); }
  void eventFromView(std::string name, engine::Ref* sender) override {
    events.push_back(name);
    senders.push_back(sender);
  }
  std::vector<std::string> events;
  std::vector<engine::Ref*> senders;
};

class WidgetFixture : public EngineFixture {
 protected:
  WidgetFixture() {
    engine::Director::getInstance()->runWithScene(Base::createScene());
    // The scene gets a frame before its screen is asked for, and the owner joins that screen so
    // that widgets added to it are part of the running scene.
    backend.stepFrames(1);
    screen = Base::getRunningBase();
    owner = OwnerPanel::create();
    screen->addChild(owner);
  }
  // As a member it is set up before the constructor body starts the scene.
  WritableDirFixture writable;
  Base* screen = nullptr;
  OwnerPanel* owner = nullptr;
};
