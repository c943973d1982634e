// GameMenuTopScene: the menu. A page of twelve entries opens, one at a time, the panels and
// popups behind them (news, items and the coin exchange, the live and system settings, the player's profile, friends, the
// present code, the title, help and terms), and the scene routes their events and the server's completions to them.
#pragma once

#include "framework/Base.h"

class NodeGameMenuTop;
class NodeGameMenuItemList;
class NodeGameMenuCoinExchange;
class NodeGameMenuSettings;
class NodeGameMenuSystemSettings;

class GameMenuTopScene : public Base {
 public:
  enum Entry {
    kNews = 0,
    kItems = 1,
    kAlbum = 2,
    kLiveSettings = 3,
    kSystemSettings = 4,
    kProfile = 5,
    kFriends = 6,
    kTransfer = 7,
    kPresentCode = 8,
    kTitle = 9,
    kHelp = 10,
    kTerms = 11,
  };

  static engine::Scene* createScene();
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onMenu(engine::Ref* sender);
  void onBack(engine::Ref* sender);

  NodeGameMenuTop* menuPage = nullptr;
  NodeGameMenuItemList* itemListPanel = nullptr;
  NodeGameMenuSettings* liveSettingsPanel = nullptr;
  NodeGameMenuSystemSettings* systemSettingsPanel = nullptr;
  NodeGameMenuCoinExchange* coinExchangePanel = nullptr;
  // Set while an entry is open: the page takes no other tap meanwhile.
  bool isMenuBusy = false;

 private:
  void initValues();
  void setUpUi();
  void restore();
  void rememberRename();
  void openItemList();
  // The item list's and the coin exchange's events.
  bool routeItemEvent(const std::string& name);
  // Lays a new panel over the page (z 1, anchored at the origin) with the header hidden.
  void openPanel(BaseNode* panel);
  template <typename Panel>
  void closePanel(Panel*& panel);
  // The open popup's panel (its layer's child of tag 1), or nullptr.
  BaseNode* panelOf(int popupTag);
  bool isBuilt_ = false;
};
