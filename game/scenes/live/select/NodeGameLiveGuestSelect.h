// NodeGameLiveGuestSelect: the second panel of the live select. The guests are the server's
// guest list with the player's best friends merged in; they are marked as friends, sorted by
// the order the player picks (kept in the settings) and listed; a tap makes the row's guest
// DataUser::selectedGuest and slides out with "gotoUnitSelect".
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeCommonACList;

class NodeGameLiveGuestSelect : public BaseNode {
 public:
  static constexpr int kSortOrders = 8;
  static constexpr float kRowPitch = 158;
  static constexpr int kFacePeriod = 204;
  static constexpr const char* kSortKey = "GUEST_SORT_TYPE_INDEX";

  static NodeGameLiveGuestSelect* createWithParent(Base* scene);
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  // The guest rows with "GUEST_STATUS" and "TYPE" added: the server's list with the best
  // friends merged in (a best friend not in it comes first).
  static FieldMapList mergeGuests(FieldMapList guests, const FieldMapList& bestFriends);
  // The rows in the display order of a sort index.
  static FieldMapList sortGuests(const FieldMapList& guests, int sortIndex);
  static bool isInfoFaceFirst(int sortIndex);

  FieldMapList guestList;
  FieldMapList sortedGuests;
  int sortIndex = 0;
  int faceTimer = 0;
  int shownFace = 0;

 private:
  void setSortData();
  void setUpUiLater();
  void setUpList();
  engine::Node* makeRow(const FieldMap& guest, int index);
  void changeLayers();
  void gotoUnitSelect(engine::Ref* sender);

  NodeCommonACList* sortList_ = nullptr;
  engine::Node* listLayer_ = nullptr;
  engine::Node* listWindow_ = nullptr;
  std::vector<engine::Node*> infoFaces_;
  std::vector<engine::Node*> statFaces_;
};
