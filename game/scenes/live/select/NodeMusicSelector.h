// NodeMusicSelector: the ring of song discs. A fixed number of discs stand on equal slots
// across the width; the middle one is the selected song. Discs shrink, fade and sink towards
// the edges, follow a drag, snap to slots, step on a swipe or a tap on a side disc, and wrap
// from one edge to the other while their song changes, so any number of songs cycles
// through. It tells its parent "onDiscSelect" when a song settles in the middle and
// "onDiscTap" when the middle disc is tapped.
#pragma once

#include <memory>

#include "core/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

class NodeMusic : public BaseNode {
 public:
  int songIndex = 0;
};

class NodeMusicSelector : public BaseNode {
 public:
  static constexpr int kDiscs = 6;
  static constexpr int kWideDiscs = 8;
  static constexpr int kStepFrames = 4;
  static constexpr float kLayerHeight = 260;
  static constexpr float kDiscY = 130;
  static constexpr float kTapSlop = 20;
  static constexpr float kMiddleTapReach = 130;
  static constexpr int kTopZ = 90000;
  static constexpr int kPropertyTag = 99999;

  static NodeMusicSelector* createWithParent(BaseNode* parent, FieldMapList musicRows, FieldMapList discSongs,
                                             bool isNormalMode = true);
  ~NodeMusicSelector() override;
  void onEnter() override;
  void update(float dt) override;

  bool canAction() const;
  bool onLeft(int n = 1);
  bool onRight(int n = 1);
  void setDifficulty(int d);
  void setVisibleMusics();
  void setNewIcons();
  void showMusicProperty();
  void hideMusicProperty();

  // The pure geometry of a disc at x on a ring of that width and slot.
  static float scaleAt(float x, float width);
  static int zOrderAt(float x, float width);
  static float opacityAt(float x, float width, float slot);
  static float nearestSlot(float x, float slot);

  engine::Node* discLayer = nullptr;
  int pendingSnaps = 0;
  FieldMapList musicRows;
  FieldMapList discSongs;
  int discCount = kDiscs;
  int lastCentredIndex = -1;
  int centredTag = 0;
  int centredMusicId = 0;
  bool isCentredNearest = false;
  bool isNormalMode = true;
  BaseNode* parentPanel = nullptr;
  int leftSteps = 0;
  int rightSteps = 0;
  int difficulty = 1;
  int startIndex = 0;

 private:
  NodeMusicSelector() = default;
  friend class BaseNode;
  void initValues();
  void setUpUi();
  NodeMusic* makeDisc(int tag, int songIndex);
  void setNewIcon(NodeMusic* disc);
  void place(NodeMusic* disc);
  void moveMusic(NodeMusic* disc, float dx);
  void moveMusics(float dx);
  void snapAll();
  void setMusicPositionByIndex();
  void stepDiscs();
  void checkSelection();
  bool isStill() const;
  float slot() const;
  int wrap(int index) const;
  bool onTouchBegan(engine::Touch* touch);
  void onTouchMoved(engine::Touch* touch);
  void onTouchEnded(engine::Touch* touch);
  void addRankMarks(engine::Node* panel, const FieldMap& song, const FieldMap& record);
  void addLockLabels(engine::Node* panel) const;
  static void addTimeLeft(engine::Node* panel, const FieldMap& song);
  static void addEventItems(engine::Node* panel, const FieldMap& song);
  static void showDailyEventMarks(engine::Node* middle, const FieldMap& song);

  std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
  engine::Vec2 touchStart_;
  engine::Vec2 touchLast_;
  bool isTap_ = false;
  bool isTouching_ = false;
  int firstMoveX_ = 0;
  bool isReversed_ = false;
  bool isFirstSetup_ = true;
};
