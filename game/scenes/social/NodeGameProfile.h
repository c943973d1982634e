// NodeGameProfile: one player's profile card in the profile popup. The own profile offers
// the name change (once a calendar month) and the comment editor, each text passing the
// server's check before it is saved and sent; another player's profile offers the report and,
// while no request stands either way, a friend request.
// Every profile offers the copy of its user id.
#pragma once

#include "data/Variant.h"
#include "engine/EditBox.h"
#include "framework/BaseNode.h"

namespace engine {
class Label;
}

class NodeGameProfile : public BaseNode, public engine::EditBoxDelegate {
 public:
  static constexpr int kNameTag = 0;
  static constexpr int kCommentTag = 1;
  static constexpr int kReportConfirmTag = 99999968;
  static constexpr int kNameConfirmTag = 99999999;
  static constexpr int kMaxNameLength = 10;
  static constexpr int kMaxCommentLength = 50;

  static NodeGameProfile* createWithParent(Base* scene, FieldMap record);

  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void setUpUiLater();
  void onBack(engine::Ref* sender);
  void onEditName(engine::Ref* sender);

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
  std::string shownComment() const;

  bool isBuilt_ = false;
};
