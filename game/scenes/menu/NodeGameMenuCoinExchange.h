// NodeGameMenuCoinExchange: the menu's coin exchange. The player picks how many of each
// exchangeable item to turn into coins (minus and plus repeat while held) and exchanges them
// all at once on the device. Sends the menu "backToTopFromItemList" or
// "onShowItemListFromCoinEx" once it has slid out.
#pragma once

#include <array>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeGameMenuCoinExchange : public BaseNode {
 public:
  // The selections are a fixed table: an exchange list holds no more rows than this.
  static constexpr int kMaxRows = 999;
  static constexpr int kRepeatInterval = 12;

  static NodeGameMenuCoinExchange* createWithParent(Base* scene);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void initValues();
  void usePlusItem();
  void useMinusItem();
  void clearExchange();
  void onExchange();
  void setExchangeLabel();
  void onBack(engine::Ref* button);
  // The hold-to-repeat step of a held minus or plus button.
  void step();

  FieldMapList rows;
  engine::Node* listContainer = nullptr;
  int coinsToGet = 0;
  engine::Node* heldCoinLabel = nullptr;
  engine::Node* getCoinLabel = nullptr;
  int pressedPlusIndex = -1;
  int pressedMinusIndex = -1;
  int repeatCounter = 0;
  int repeatInterval = kRepeatInterval;
  std::array<int, kMaxRows> selectedCounts{};

 private:
  void setUpUi();
  void setUpList();
  void stepRow(int index, int step);
  void leave(const char* name);
  bool isBusy() const;
  engine::Node* rowFrame(int index) const;
  bool isSetUp_ = false;
};
