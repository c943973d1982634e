// The two memorial chapters of one card, under its two large photos: chapter 1 belongs to the
// card, chapter 2 to its evolved form. An open chapter is read in the memorial player; a
// closed one may be bought with story points or coins, one purchase a calendar month. The
// screen shows only once both photos are on the device.
#pragma once

#include <array>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeMemorialStoryDetail : public BaseNode {
 public:
  static constexpr int kReadLook = 100;
  static constexpr int kNewLook = 200;
  static constexpr int kBuyLook = 300;
  static constexpr int kClosedLook = 400;
  static constexpr int kOpenPictureTag = 23456;
  static constexpr int kAfterTextTag = 12345;
  static constexpr int kBuyPopupTag = 99999980;
  static constexpr int kPhotoPopupTag = 99999975;

  static NodeMemorialStoryDetail* createWithParent(Base* scene, FieldMap card);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void setUpUi();
  engine::Node* getCell(int chapter);
  void setReadBtn(int chapter, bool animated);
  void onSelected(engine::Ref* sender);
  void showBuyMemorialStoryPop(int chapter);
  void showOpenParticle(int chapter);
  void showCharaPhotoPopup(int charaId, int evolution);
  void onBack(engine::Ref* sender);
  // The look a chapter shows for its status.
  static int lookOf(int status, bool canBuy);

  FieldMap card;
  std::array<engine::Node*, 2> cells{};
  std::array<engine::Node*, 2> zoomButtons{};
  std::array<engine::Node*, 2> covers{};
  bool isBuyPopupOpen = false;
  bool isPhotoPopupOpen = false;
  bool isPhotoPopupClosable = false;
  int photoStage = 0;

 private:
  friend class BaseNode;
  NodeMemorialStoryDetail() = default;
  int statusOf(int chapter) const;
  FieldMap chapterRow(int chapter) const;
  void addPhoto(int chapter);
  void buy(int chapter, bool withPoints);
  bool isEntered_ = false;
};
