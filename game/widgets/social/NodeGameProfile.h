// NodeGameProfile: one player's profile card in the profile popup. The own profile offers
// the name change (once a calendar month), the comment editor, each text passing the
// server's check before it is saved and sent, and the name-plate window (profile_plates.cpp),
// whose choice is kept once the server has taken it; another player's profile offers the
// report and, while no request stands either way, a friend request.
// Every profile offers the copy of its user id.
#pragma once

#include <vector>

#include "core/Variant.h"
#include "engine/EditBox.h"
#include "framework/BaseNode.h"

namespace engine {
class Label;
class ScrollView;
}
class NodeCommonSlider;

class NodeGameProfile : public BaseNode, public engine::EditBoxDelegate {
 public:
  static constexpr int kNameTag = 0;
  static constexpr int kCommentTag = 1;
  static constexpr int kReportConfirmTag = 99999968;
  static constexpr int kNameConfirmTag = 99999999;
  static constexpr int kMaxNameLength = 10;
  static constexpr int kMaxCommentLength = 50;
  static constexpr int kPlateWindowTag = 99999967;
  static constexpr int kPlateSelectTag = 10000;
  static constexpr int kPlateSelectedTag = 10001;
  static constexpr float platePageWidth = 900;

  static NodeGameProfile* createWithParent(Base* scene, FieldMap record);

  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void setUpUiLater();
  void onBack(engine::Ref* sender);
  void onEditName(engine::Ref* sender);
  void onPlate(engine::Ref* sender);
  void onPlateSelected(engine::Ref* sender);
  void onPlateSave(engine::Ref* sender);
  void onBackToProfile(engine::Ref* sender);
  void onLeft(engine::Ref* sender);
  void onRight(engine::Ref* sender);

  void editBoxEditingDidBegin(engine::EditBox* editBox) override;
  void editBoxEditingDidEnd(engine::EditBox* editBox) override;
  void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override;
  void editBoxReturn(engine::EditBox* editBox) override;

  FieldMap userRecord;
  FieldMap profile;
  std::string targetUserId;
  bool isOwnProfile = false;
  std::string pendingText;
  int pendingKind = kNameTag;
  bool nameConfirmOpen = false;
  engine::EditBox* nameBox = nullptr;
  engine::Label* nameLabel = nullptr;
  engine::EditBox* commentBox = nullptr;
  engine::Label* commentLabel = nullptr;
  engine::Node* reportButton = nullptr;
  engine::Node* friendRequestButton = nullptr;

  FieldMapList plates;
  FieldMapList userPlates;
  std::vector<engine::Node*> plateButtons;
  int selectedPlateId = 0;
  float plateScrollX = 0;
  engine::Node* plateButton = nullptr;
  engine::Node* plateWindowShade = nullptr;
  engine::Node* plateWindow = nullptr;
  engine::ScrollView* plateScroll = nullptr;
  NodeCommonSlider* plateSlider = nullptr;
  engine::Label* plateTextLabel = nullptr;

 private:
  friend class BaseNode;
  explicit NodeGameProfile(FieldMap record) : userRecord(std::move(record)) {}
  void setUpUi();
  void requestProfile();
  void addCardTexts(engine::Node* frame);
  void addMenuButtons();
  engine::EditBox* addEditBox(engine::Node* frame, const engine::Size& size, float fontSize, int maxLength,
                              const std::string& text, int tag, const engine::Vec2& at);
  void showNameConfirm();
  void showReportConfirm();
  void onCopy();
  // Another player's profile with no request either way: asks for friendship once.
  void addFriendRequestButton(engine::Node* frame);
  void saveCheckedText();
  void initPlates();
  // The plate on the card: a button that opens the plate window on the own profile.
  void addPlate(engine::Node* frame);
  void showProfilePlate();
  void addPlateList(float w);
  void addPlateControls(float w, float h);
  void onPlateScroll();
  void turnPlatePage(engine::Ref* sender, int direction);
  void closePlateWindow();
  int profilePlateId() const;
  // The plate's picture, or the blank plate when it is missing or not owned.
  static std::string platePicture(int plateId, bool owned);
  std::string shownComment() const;

  bool isBuilt_ = false;
};
