// NodeGamePresentList: the present box's panel. The box view lists the waiting presents
// twenty a page in two columns, each with its receive button, and receives one or a whole
// page; the history view lists the latest received ones. Ticket Mini presents are numbered
// among the tickets the player holds; those past the holding limit wait in the box. Sends the
// scene "onReceived" (from the receipt popup) and "backToTopFromItemList" once slid out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class ScrollView;
}

class NodeGamePresentList : public BaseNode {
 public:
  static constexpr int kPageSize = 20;
  static constexpr int kUrTicketMiniLimit = 8;

  static NodeGamePresentList* createWithParent(Base* scene);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  // "%d日前" past a day, "%d分前" up to an hour and a second, else "%d時間前".
  static std::string ageText(int64_t seconds);

  void initValues();
  void checkUrTicketMiniCount();
  void setListData();
  void setUpList();
  // Receives row index of the page; what the item's cap cannot take stays in the box.
  void onReceive(int index);
  void onUse(engine::Ref* sender);
  void onAllReceive(engine::Ref* sender);
  void receiveRows(const std::vector<int>& indices);
  void onLeft(engine::Ref* sender);
  void onRight(engine::Ref* sender);
  void onReceivedList(engine::Ref* sender);
  void onBack(engine::Ref* sender);

  FieldMapList shownList;
  FieldMapList historyList;
  FieldMapList pageRows;
  int pageCount = 0;
  int urTicketMiniTotal = 0;
  // Ticket Mini waiting in the box beyond the holding limit.
  int urTicketMiniWaiting = 0;
  // Receipts of this tap: rows received whole, rows left (in part or whole) by a cap, rows
  // the device could not store.
  int receivedCount = 0;
  int leftCount = 0;
  int unstoredCount = 0;
  engine::Node* pageLabel = nullptr;
  engine::ScrollView* scrollView = nullptr;

 private:
  NodeGamePresentList() = default;
  friend class BaseNode;
  bool isHistory() const;
  void setUpUi();
  void addCell(engine::Node* container, int index);
  void showReceipt();
  void showPage();
};
