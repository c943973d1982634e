// NodeGameGachaIntroduction: a gacha's featured cards as a carousel on its tab: three in view
// (the middle one large), page dots, arrows, paging by swipe and by itself every three
// seconds, and an information frame on the middle card that its owner opens.
#pragma once

#include <vector>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeGameGachaIntroduction : public BaseNode {
 public:
  static NodeGameGachaIntroduction* createWithParent(Base* scene, BaseNode* parent, int gachaId);

  // The featured rows filled up to at least four: one row four times, two rows twice over.
  static FieldMapList lineUpOf(const FieldMapList& featured);

  void onEnter() override;
  void update(float dt) override;
  void setSoundEnable(bool enable) { isSoundEnable = enable; }
  void setInfoVisible(bool visible);
  void onLeft(engine::Ref* sender);
  void onRight(engine::Ref* sender);
  void setImgPosition(bool animate, bool toRight);
  void setCenterCharaInfo(int index);
  void onInfoClose(engine::Ref* sender);

  static constexpr int kIdlePageFrames = 180;
  static constexpr float kSwipeDistance = 50;
  static constexpr float kPageSeconds = 0.2f;

  FieldMapList lineUp;
  int cardCount = 0;
  // The card at leftIndex sits on the left, the next in the middle, the one after on the right.
  int leftIndex = 0;
  bool isPaging = false;
  bool isSoundEnable = false;
  int idleFrames = 0;
  float touchStartX = 0;
  std::vector<engine::Node*> cards;
  std::vector<engine::Node*> onDots;
  std::vector<engine::Node*> offDots;
  engine::Node* infoFrame = nullptr;
  engine::Node* infoClose = nullptr;
  engine::Node* dim = nullptr;

 private:
  void initValues();
  void setUpUi();
  void setListener();
  void page(int step);

  BaseNode* parentPanel_ = nullptr;
  int gachaId_ = 0;
  engine::Node* layer_ = nullptr;
  bool isBuilt_ = false;
};
