// NodeGameMenuItemList: the menu's item list. Every item kind with the count held and a use
// button: stamina items and member-box tickets are used here, eight UR gacha ticket Mini
// become one UR gacha ticket, the others lead to the lesson or gacha screen that uses them.
// Sends the menu "backToTopFromItemList" or "onShowCoinExchange" once it has slid out.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeGameMenuItemList : public BaseNode {
 public:
  static constexpr int kUrTicketMiniCount = 8;

  static NodeGameMenuItemList* createWithParent(Base* scene);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void initValues();
  // The sub items, then the time-limited ones, by their ORDER (sub items first on a tie).
  static FieldMapList listRows();
  void onUse(engine::Ref* button);
  void onUseTimeLimit(engine::Ref* button);
  void onBack(engine::Ref* button);

  FieldMapList rows;
  engine::Node* listContainer = nullptr;
  int lastUsedIndex = 0;

 private:
  void setUpUi();
  void setUpList();
  void useStaminaItem(int itemId);
  void useBoxTicket(int itemId);
  void askUrTicketExchange(int itemId);
  void exchangeUrTicketMini();
  void showHeldCount(int index);
  void tell(const char* title, const char* message);
};
