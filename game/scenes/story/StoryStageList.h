// StoryStageList: the design the event, side and personal stage lists share. One row per
// stage, locked rows with their lock key, cost and open button; a tap plays an opened stage
// or asks to open it with story points; opening pays, writes the stage's row, plays the
// unlock animation and fades the row to its opened look. The list keeps its scroll position
// across rebuilds and can be asked to show a given stage. Each family says what differs.
#pragma once

#include <string>

#include "core/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class Label;
class ScrollView;
}
class DataUser;
class StoryLockKey;

class StoryStageList : public BaseNode {
 public:
  static constexpr int kTitleTag = 800;
  static constexpr int kRewardTag = 801;
  static constexpr int kLockedTag = 802;
  static constexpr int kCostTag = 804;
  static constexpr int kPointTag = 805;
  static constexpr int kKeyTag = 999;
  static constexpr int kOpenPictureTag = 700;
  static constexpr int kListTag = 401;
  static constexpr int kUpperShieldTag = 402;
  static constexpr int kLowerShieldTag = 403;
  static constexpr int kContainerTag = 999;
  static constexpr int kBlockerTag = 99999984;
  static constexpr float kRowPitch = 122;
  static constexpr engine::Size kWindow{762, 488};

  // A row's state in the list's look and for a tap.
  struct RowState {
    int status = -1;      // the user's "STATUS", -1 without a row
    bool opened = false;  // plays when tapped
    bool openable = false;
    bool showsReward = false;
  };
  // What an opened row's open button looks like: none, "on" (openable) or "off".
  enum class OpenButton { None, On, Off };

  void eventFromView(std::string name, engine::Ref* sender) override;
  void onSelect(engine::Ref* sender);
  void onBack();
  void updateStoryPoint();
  // The opening of the selected row, once the player said yes.
  void openSelected();
  void changeAlpha(engine::Node* node, bool fadeIn);

  FieldMapList stages;
  int selectedIndex = 0;
  engine::Node* storyPointLabel = nullptr;

 protected:
  StoryStageList() = default;

  // Builds the frame and the rows; call once.
  void setUpUi();
  void setUpList();
  engine::ScrollView* list() const;

  virtual const char* header() const = 0;
  // Parts a family adds to the frame before it slides in.
  virtual void addOwnParts() {}
  virtual float windowDrop() const { return 304; }
  virtual FieldMapList stageRows() const = 0;
  // Rows the list leaves out (personal day stages not released); they take no place.
  virtual bool isHidden(const FieldMap&) const { return false; }
  virtual RowState stateOf(const FieldMap& stage, int index) = 0;
  virtual std::string rowPicture(const FieldMap& stage, const RowState& state) const = 0;
  virtual std::string lockedPicture(const FieldMap& stage) const = 0;
  virtual bool showsUnreadBadge(const RowState&) const { return false; }
  virtual std::pair<std::string, std::string> costTexts(const FieldMap& stage, const RowState& state) const;
  virtual OpenButton openButton(const FieldMap&, const RowState& state) const {
    return state.openable ? OpenButton::On : OpenButton::Off;
  }
  // What a tap on a row that is not opened does: ask to open it (true) or nothing.
  virtual bool mayOpen(const FieldMap& stage, const RowState& state, int index) = 0;
  virtual void select(const FieldMap& stage) = 0;
  virtual const char* openSelector() const = 0;
  // Writes the stage's status row as opened (1).
  virtual void writeOpened(const FieldMap& stage) = 0;
  virtual StoryLockKey* makeKey() = 0;
  // Back: whether the list tells its scene "hideCharaImg" before it slides out, the
  // slide-out's name and the event it forwards when the slide-out has ended.
  virtual bool hidesCharaOnBack() const { return false; }
  virtual const char* backName() const { return "backToChapter"; }
  virtual const char* backEvent() const = 0;

  int intOf(const FieldMap& row, const char* key) const { return fieldOf(row, key).asInt(); }
  // A stage's status row written as opened: inserted from its keys when there is none, an
  // unopened one updated, an opened one left as it is.
  using StatusWrite = void (DataUser::*)(const FieldMap&);
  static void writeOpenedRow(FieldMap row, FieldMap keys, StatusWrite insert, StatusWrite update);
  // The downloaded copy of a picture, else the packaged one.
  static std::string picture(const std::string& path);

 private:
  engine::Node* rowOf(const FieldMap& stage, int index, const RowState& state);
  void addLockedLook(engine::Node* row, const FieldMap& stage, const RowState& state, int index);
  void scrollToKeptOrTarget(engine::ScrollView* view, float targetY);
  void askToOpen(int openPoint, engine::Node* sender);
  void showParticle(engine::Ref* sender, const char* plist);
  engine::Node* selectedRow() const;
};
