// ScoutScene: the scouts on offer as a sideways list of pictures, each with its state. A tap
// sets a scout by paying its item, shortens a running one with jewels, or receives an open
// one, whose draw the gacha animation then shows; every step asks through a popup.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Variant.h"
#include "framework/Base.h"

namespace engine {
class Label;
class ScrollView;
}

class ScoutScene : public Base {
 public:
  static engine::Scene* createScene();

  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void initValues();
  void setUpUi();
  void onSelect(engine::Ref* slot);

  // What a slot's label says at that time.
  static std::string statusText(const FieldMap& slot, int64_t now);
  // A running scout whose time is up or that was shortened: it can be received.
  static bool isOpen(const FieldMap& slot, int64_t now);

  // Another scout of a kind that runs alone is running: setting costs this many jewels more.
  static constexpr int kExtraJewels = 10;

  FieldMapList slots;
  std::vector<engine::Label*> statusLabels;
  int selectedSlot = -1;
  int shorteningJewel = 0;
  int needItemType = 0;
  int needItemId = 0;
  int needItemNum = 0;
  bool isOtherRunning = false;
  bool isBusy = false;
  int refreshFrames = 0;
  bool isListBuilt = false;

 private:
  void addList();
  // Remembers how far the list is scrolled, for the next visit.
  void keepScroll();
  // An arrow beside each end of the window that shows while the list goes on past it.
  void addEdgeArrows(float left);
  void showEdgeArrows();
  void askToSet(const FieldMap& slot);
  void setScout();
  void shorten();
  void receive();
  void answered();
  void refreshLabels();

  engine::ScrollView* view_ = nullptr;
  engine::Node* leftArrow_ = nullptr;
  engine::Node* rightArrow_ = nullptr;
};
