// HakoniwaChara: one figure of the dorm. She walks within her master position, acts in
// place or waits; a tap with a comment waiting makes her stop and talk in a speech bubble,
// a tap without one makes her pause. On the first show she walks in from off screen instead.
#pragma once

#include <vector>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeHakoniwa;

class HakoniwaChara : public BaseNode {
 public:
  static constexpr int kWalking = 1;
  static constexpr int kAboutToTalk = 888;
  static constexpr int kTalking = 889;
  static constexpr int kPausing = 999;
  static constexpr int kOpening = 9999;
  static constexpr int kNoMark = 0;
  static constexpr int kMarkAbove = 1;
  static constexpr int kMarkBelow = 2;
  static constexpr int kLine = 0;
  static constexpr int kArea = 1;
  static constexpr int kPoint = 2;
  static constexpr int kSubChara = 0;
  static constexpr int kLastOpeningChara = 8;
  // The action that makes nobody talk (the girls are away).
  static constexpr int kAwayAction = 7;

  struct BubbleLook {
    int size;
    int fontSize;
  };
  // The speech bubble's size and font by the longest line's length in characters.
  static BubbleLook bubbleLook(int longest);

  static HakoniwaChara* createWithParent(Base* scene, NodeHakoniwa* panel, FieldMap detailRow);
  HakoniwaChara(Base* scene, NodeHakoniwa* panel, FieldMap detailRow);
  void onEnter() override;
  void update(float dt) override;

  // A tap on her: true when a talk starts.
  bool setTouche();
  // The end of her talk: true when she was talking.
  bool setUntouche();

  // The point a tap aims at and the talk's experience starts from.
  engine::Vec2 touchPoint() const;
  float imageWidth() const;
  float imageHeight() const;

  FieldMap detailRow, posRow, commentRow;
  int charaId = 0, subCharaId = 0;
  int fieldId = 0, posId = 0, actionId = 0;
  int commentTime = 0;
  int state = 0;
  int savedState = 0, savedZOrder = 0;
  int movePhase = 0;
  int imageIndex = 1, imageCount = 0, imageFrames = 0;
  float speed = 0.05f;
  int waitCount = 0, waitFrames = 60;
  engine::Vec2 position, target;
  bool isFacingRight = false;
  int markKind = kNoMark;
  engine::Node* bubble = nullptr;
  int commentExp = 0, commentSubId = 0;
  bool isSubChara = false, isOpening = false;

 private:
  void initValues();
  void setUpUi();
  void addImages();
  void placeAtStart();
  int positionType() const;
  std::vector<engine::Vec2> corners() const;
  engine::Vec2 randomPoint() const;
  bool isHigh() const;

  void updateMove();
  void chooseTarget();
  bool walkTowardsTarget();
  void updateOpening();
  void updateNormal();
  void updateIdle();
  void updateImage();
  void startTalk();

  Base* scene_;
  NodeHakoniwa* panel_;
  // Images 0, 1 and 2; extra figure 2 adds its right-facing 1 and 2.
  std::vector<engine::Node*> images_;
  bool isBuilt_ = false;
};
