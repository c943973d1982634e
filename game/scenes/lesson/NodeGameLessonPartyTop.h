// NodeGameLessonPartyTop: the party editor, one page per party (its name, eight members,
// the leader's captain skill and the party's totals), turned by swiping, the arrows or the
// page buttons. From here a party is renamed, made the main party or disbanded, its members
// rearranged (the position change) or replaced (the member list in mode 1). Every change is
// written to the party table at once and the party reported to the server.
#pragma once

#include <array>
#include <string>

#include "core/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class EditBox;
class PageView;
}  // namespace engine

class NodeGameLessonPartyTop : public BaseNode {
 public:
  static constexpr int kParties = 8;
  static constexpr int kSlots = 8;
  static constexpr int kNamePopupTag = 99999975;
  static constexpr int kHelpTag = 66666666;
  static constexpr int kHelpPhase = 110;
  static constexpr int kMaxNameLength = 10;

  static NodeGameLessonPartyTop* createWithParent(Base* scene);

  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void updateParty();
  int currentPage() const;
  void turnTo(int page);
  void onMainParty(engine::Ref* sender);
  void onDisband(engine::Ref* sender);
  void onPosChange(engine::Ref* sender);
  void onName(engine::Ref* sender);
  void finishName(const std::string& text);

  FieldMapList parties;
  int mainIndex = 0;
  engine::PageView* pages = nullptr;
  std::array<engine::Node*, kParties> pageButtons{};
  std::array<engine::Vec2, kParties> mainMarkPositions{};
  engine::Node* mainMark = nullptr;
  bool isNamePopupOpen = false;
  engine::EditBox* nameField = nullptr;

 private:
  void setUpUi();
  engine::Node* getPageLayout(int index);
  void markPageButtons();
  void onSlotTap(engine::Ref* sender);
  void showHelp();
  bool isSetUp_ = false;
};
