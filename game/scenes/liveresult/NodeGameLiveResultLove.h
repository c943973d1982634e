// NodeGameLiveResultLove: the love panel of the result screen. Counts each party member's
// love up from before the live to after it with its meter, announces a member who reached the
// maximum (an evolved card's awakening with its raised stats) one popup at a time, shows the
// story points and, after a normal live, the guest with the friend points and a friend
// request; on a tap it leaves for the mission panel or the live select.
#pragma once

#include <array>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class Base;
class NodeCommonCustomLabel;
class NodeCommonLoveMeter;

class NodeGameLiveResultLove : public BaseNode {
 public:
  static constexpr int kSlots = 8;
  static constexpr int kCounting = 0;
  static constexpr int kWaiting = -1;
  static constexpr int kAllShown = 999;
  static constexpr int kTutorialTag = 66666666;
  static constexpr int kPopupTag = 99999993;
  // The tutorial explains the panel until its step reaches this.
  static constexpr int kTutorialEndStep = 7;

  static NodeGameLiveResultLove* createWithParent(Base* scene);
  explicit NodeGameLiveResultLove(Base* scene) { parentScene = scene; }
  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onTouch();
  void onFriendRequest();

  int step = kCounting;
  int loveGain = 0;
  int storyGain = 0;
  bool heartSoundArmed = true;
  bool someMemberGains = false;
  std::array<int, kSlots> popupShown{};

  NodeCommonCustomLabel* countLabel(int n) const { return counts_[static_cast<size_t>(n)]; }
  const engine::Node* friendButton() const { return friendButton_; }

 private:
  void initValues();
  void setUpUi();
  void addMember(engine::Node* frame, int n);
  void addGuest(engine::Node* frame);
  void setListener();
  void showLoveMaxPop(int n);
  void showEvoLoveMaxPop(int n);
  // The popup's picture with its OK button okDrop below the centre.
  engine::Node* openPopup(const char* picture, float okDrop, bool stopVoice);
  void closePopup(bool stopVoice);
  bool popupDue(int n) const;
  int resultOf(const char* pattern, int n) const;

  FieldMap partyRow_;
  std::array<NodeCommonCustomLabel*, kSlots> counts_{};
  std::array<NodeCommonLoveMeter*, kSlots> meters_{};
  engine::Node* friendButton_ = nullptr;
};
